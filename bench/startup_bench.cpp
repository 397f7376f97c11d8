// SPDX-License-Identifier: GPL-3.0-or-later
// Time from starting a program to its first window being mapped, and the peak resident memory
// of its whole process tree, on a private Xvfb: Lomivka against minimal Qt Widgets programs and
// against the graph plotters a teacher could install from Debian instead (skipped, with a
// message, when they are not installed; nothing is installed here).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PrivateXvfb.h"

namespace {

const lomivka::PrivateXvfb* gXvfb = nullptr;
constexpr int kMapTimeoutMs = 30000;

bool installed(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// The program runs in a process group of its own, so that its helpers are found and stopped.
pid_t spawn(const std::vector<std::string>& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        setenv("DISPLAY", gXvfb->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char*> argv;
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

// Sum of the peak resident sizes (VmHWM) of every process in the group, in KiB.
long groupPeakKiB(pid_t group) {
    long total = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0 || getpgid(pid) != group) continue;
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) total += std::atol(line.c_str() + 6);
    }
    closedir(proc);
    return total;
}

struct Launch {
    double secondsToWindow;
    long peakKiB;
};

// Waits for the first window to be mapped on the display; false after kMapTimeoutMs.
bool waitForMap(Display* display, std::chrono::steady_clock::time_point start) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        const auto left = kMapTimeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

Launch launchOnce(const std::vector<std::string>& command) {
    Display* display = XOpenDisplay(gXvfb->display().c_str());
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t group = spawn(command);
    const bool mapped = waitForMap(display, start);
    const auto shown = std::chrono::steady_clock::now();

    // Let it finish drawing its first picture before the memory is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long peak = groupPeakKiB(group);
    kill(-group, SIGTERM);
    waitpid(group, nullptr, 0);
    for (int i = 0; i < 100 && kill(-group, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(-group, SIGKILL);
    XCloseDisplay(display);
    if (!mapped) return {-1.0, peak};
    return {std::chrono::duration<double>(shown - start).count(), peak};
}

struct Program {
    std::string name;
    std::vector<std::string> command;
};

// The empty windows each program is compared against: the one on the same system.
const std::string kEmptyWindow = "1_MinimalQt";
const std::string kEmptyWindowUnderWine = "7_MinimalQtUnderWine";

bool runsUnderWine(const Program& p) { return p.command.front() == "wine"; }

// Every start of every program, in the order of the rounds.
struct Samples {
    std::vector<double> seconds;
    long peakKiB = 0;
    bool failed = false;
};

std::map<std::string, Samples> gSamples;
constexpr int kRounds = 10;

// Starts the programs in turn, round after round, after one round that is thrown away: Wine's
// and the disk cache's state drift over a run, and interleaving lets every program meet the
// same drift, so the ratios hold even when the absolute times swing.
void measureInRounds(const std::vector<Program>& programs) {
    for (int round = -1; round < kRounds; ++round) {
        for (const Program& p : programs) {
            Samples& samples = gSamples[p.name];
            if (samples.failed || !installed(p.command.front())) continue;
            const Launch l = launchOnce(p.command);
            if (l.secondsToWindow < 0) samples.failed = true;
            if (round < 0 || samples.failed) continue;
            samples.seconds.push_back(l.secondsToWindow);
            samples.peakKiB = std::max(samples.peakKiB, l.peakKiB);
        }
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartupToWindow(benchmark::State& state, const Program& program) {
    const Samples& samples = gSamples[program.name];
    const char* why = !installed(program.command.front()) ? " is not installed"
                      : samples.failed || samples.seconds.empty() ? " showed no window"
                                                                   : nullptr;
    if (why) {
        state.SkipWithError((program.command.front() + why).c_str());
        for (auto _ : state) {
        }
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) state.SetIterationTime(samples.seconds[next++]);
    state.counters["median_ms"] = median(samples.seconds) * 1000;
    const std::string& emptyWindow = runsUnderWine(program) ? kEmptyWindowUnderWine : kEmptyWindow;
    const Samples& yardstick = gSamples[emptyWindow];
    if (emptyWindow != program.name && !yardstick.seconds.empty())
        state.counters["x_empty_window"] = median(samples.seconds) / median(yardstick.seconds);
    state.counters["peak_rss_MiB"] = static_cast<double>(samples.peakKiB) / 1024.0;
}

// A server that outlives every start, in a process group of its own so that stopping a
// program leaves it and Wine's services running, as on a desktop that has run one Windows
// program: without it each start pays for starting Wine afresh, or not, by chance. Returns -1
// when a server for this prefix already runs (it is left alone).
pid_t startPersistentWineServer() {
    const pid_t pid = spawn({"wineserver", "--foreground", "--persistent"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (waitpid(pid, nullptr, WNOHANG) == pid) return -1;
    return pid;
}

void stopWineServer(pid_t server) {
    waitpid(spawn({"wineserver", "--kill"}), nullptr, 0);
    waitpid(server, nullptr, 0);
}

void registerAll() {
    std::vector<Program> programs = {
        {kEmptyWindow, {MINIMAL_WINDOW_EXECUTABLE}},
        {"2_TextAndMenuQt", {MINIMAL_TEXT_WINDOW_EXECUTABLE}},
        {"3_Lomivka", {LOMIVKA_EXECUTABLE}},
        {"4_KmPlot", {"kmplot"}},
        {"5_GnuplotQt", {"gnuplot", "-e", "set terminal qt; plot -2.5*x**2; pause mouse close"}},
    };
    // The Windows build under Wine when LOMIVKA_WINDOWS_EXE names it, against the minimal
    // programs built with the same static Qt.
    // Lomivka picks its font engine itself; the minimal programs are told to use the same.
    const std::vector<std::string> sameFontEngine = {"-platform", "windows:fontengine=freetype"};
    const struct {
        const char* variable;
        std::string name;
        std::vector<std::string> arguments;
    } underWine[] = {
        {"LOMIVKA_WINDOWS_EXE", "6_LomivkaUnderWine", {}},
        {"LOMIVKA_WINDOWS_MINIMAL_EXE", kEmptyWindowUnderWine, sameFontEngine},
        {"LOMIVKA_WINDOWS_TEXT_EXE", "8_TextAndMenuQtUnderWine", sameFontEngine},
    };
    for (const auto& [variable, name, arguments] : underWine) {
        const char* exe = std::getenv(variable);
        if (!exe) continue;
        std::vector<std::string> command = {"wine", exe};
        command.insert(command.end(), arguments.begin(), arguments.end());
        programs.push_back({name, command});
    }
    const bool anyUnderWine = std::any_of(programs.begin(), programs.end(), runsUnderWine);
    const pid_t wineServer = anyUnderWine ? startPersistentWineServer() : -1;
    measureInRounds(programs);
    if (wineServer > 0) stopWineServer(wineServer);
    for (const Program& p : programs) {
        const auto samples = static_cast<benchmark::IterationCount>(std::max<std::size_t>(1, gSamples[p.name].seconds.size()));
        auto* b = benchmark::RegisterBenchmark(("BM_StartupToWindow/" + p.name).c_str(), BM_StartupToWindow, p);
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(samples);
    }
}

}  // namespace

// KDE programs refuse to start without a session bus, and a desktop always has one: start one
// for the whole run, so that no program pays for it.
pid_t startSessionBus() {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string address;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') address += c;
    close(out[0]);
    if (address.empty()) {
        std::fprintf(stderr, "no session bus (Debian package dbus): programs that need one are skipped\n");
        return pid;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return pid;
}

int main(int argc, char** argv) {
    const lomivka::PrivateXvfb xvfb;
    if (!xvfb.running()) {
        std::fprintf(stderr, "could not start Xvfb (Debian package xvfb)\n");
        return 1;
    }
    gXvfb = &xvfb;
    const pid_t bus = startSessionBus();
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bus > 0) {
        kill(bus, SIGTERM);
        waitpid(bus, nullptr, 0);
    }
    return 0;
}
