// Time from starting a program to its first window being mapped, and the program's peak
// resident memory, for Lomivka and for a minimal Qt Widgets program, on a private Xvfb.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gDisplay;
pid_t gXvfb = -1;

pid_t spawn(const char* path, char* const argv[]) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", gDisplay.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execvp(path, argv);
        _exit(127);
    }
    return pid;
}

bool startXvfb() {
    for (int n = 120; n < 400; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        struct stat st{};
        if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
        gDisplay = ":" + std::to_string(n);
        char* const argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>(gDisplay.c_str()),
                              const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), const_cast<char*>("-noreset"),
                              const_cast<char*>("-screen"), const_cast<char*>("0"),
                              const_cast<char*>("1024x768x24"), nullptr};
        gXvfb = spawn("Xvfb", argv);
        for (int i = 0; i < 500; ++i) {  // until the server listens, at most 10 s
            if (Display* d = XOpenDisplay(gDisplay.c_str())) {
                XCloseDisplay(d);
                return true;
            }
            usleep(20000);
        }
        return false;
    }
    return false;
}

struct Launch {
    double secondsToWindow;
    long peakRssKiB;
};

Launch launchOnce(const char* executable) {
    Display* display = XOpenDisplay(gDisplay.c_str());
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    char* const argv[] = {const_cast<char*>(executable), nullptr};
    const pid_t child = spawn(executable, argv);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != MapNotify);
    const auto shown = std::chrono::steady_clock::now();

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    return {std::chrono::duration<double>(shown - start).count(), usage.ru_maxrss};
}

void BM_StartupToWindow(benchmark::State& state, const char* executable) {
    long peak = 0;
    for (auto _ : state) {
        const Launch l = launchOnce(executable);
        state.SetIterationTime(l.secondsToWindow);
        peak = std::max(peak, l.peakRssKiB);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

BENCHMARK_CAPTURE(BM_StartupToWindow, MinimalQt, MINIMAL_WINDOW_EXECUTABLE)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupToWindow, TextAndMenuQt, MINIMAL_TEXT_WINDOW_EXECUTABLE)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupToWindow, Lomivka, LOMIVKA_EXECUTABLE)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (!startXvfb()) {
        std::fprintf(stderr, "could not start Xvfb (Debian package xvfb)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kill(gXvfb, SIGTERM);
    waitpid(gXvfb, nullptr, 0);
    return 0;
}
