#include "PrivateXvfb.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace lomivka {

namespace {

bool displayTaken(int n) {
    struct stat st {};
    return stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0 ||
           stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0;
}

bool answers(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

}  // namespace

PrivateXvfb::PrivateXvfb(const std::string& screen) {
    for (int n = 90; n < 400; ++n) {
        if (displayTaken(n)) continue;
        const std::string display = ":" + std::to_string(n);
        const pid_t pid = fork();
        if (pid == 0) {
            // -noreset: the server must not restart, refusing clients, each time the last one leaves.
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) return;
        // Ready once a client can talk to it; the socket file alone may come first. A server
        // that ends early lost the display number to another one: try the next.
        bool ended = false;
        for (int i = 0; i < 500 && !ended; ++i) {
            if (answers(display)) {
                pid_ = pid;
                display_ = display;
                return;
            }
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
}

PrivateXvfb::~PrivateXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace lomivka
