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

void BM_StartupToWindow(benchmark::State& state, std::vector<std::string> command) {
    if (!installed(command.front())) {
        state.SkipWithError((command.front() + " is not installed").c_str());
        for (auto _ : state) {
        }
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        const Launch l = launchOnce(command);
        if (l.secondsToWindow < 0) {
            state.SkipWithError((command.front() + " showed no window").c_str());
            break;
        }
        state.SetIterationTime(l.secondsToWindow);
        peak = std::max(peak, l.peakKiB);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

void registerAll() {
    const std::map<std::string, std::vector<std::string>> programs = {
        {"1_MinimalQt", {MINIMAL_WINDOW_EXECUTABLE}},
        {"2_TextAndMenuQt", {MINIMAL_TEXT_WINDOW_EXECUTABLE}},
        {"3_Lomivka", {LOMIVKA_EXECUTABLE}},
        {"4_KmPlot", {"kmplot"}},
        {"5_GnuplotQt", {"gnuplot", "-e", "set terminal qt; plot -2.5*x**2; pause mouse close"}},
    };
    // The Windows build under Wine, when LOMIVKA_WINDOWS_EXE names it (a warm Wine: its server
    // keeps running between starts, as it does on a desktop that ran one Windows program).
    auto all = programs;
    if (const char* exe = std::getenv("LOMIVKA_WINDOWS_EXE")) all["6_LomivkaUnderWine"] = {"wine", exe};
    // The minimal programs built with the same static Qt, measured in the same run.
    if (const char* exe = std::getenv("LOMIVKA_WINDOWS_MINIMAL_EXE"))
        all["7_MinimalQtUnderWine"] = {"wine", exe, "-platform", "windows:fontengine=freetype"};
    if (const char* exe = std::getenv("LOMIVKA_WINDOWS_TEXT_EXE"))
        all["8_TextAndMenuQtUnderWine"] = {"wine", exe, "-platform", "windows:fontengine=freetype"};
    for (const auto& [name, command] : all) {
        auto* b = benchmark::RegisterBenchmark(("BM_StartupToWindow/" + name).c_str(), BM_StartupToWindow, command);
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(installed(command.front()) ? 10 : 1);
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
