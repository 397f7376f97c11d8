// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private X server for tests and benchmarks: Xvfb on a free display number, ready once a
// client can talk to it, stopped when this object goes.

#include <string>
#include <sys/types.h>

namespace lomivka {

class PrivateXvfb {
public:
    explicit PrivateXvfb(const std::string& screen = "1024x768x24");
    ~PrivateXvfb();
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }  // such as ":90"

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace lomivka
