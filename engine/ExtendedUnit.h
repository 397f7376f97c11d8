// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 control word is process state. Windows starts programs with a 53-bit significand and
// leaves the word to each function to keep, and a system library may change it. The arithmetic
// needs a 64-bit significand and rounding to nearest; faults are found in software (Extended.h),
// so every exception stays masked.

#include <cstdint>

namespace lomivka {

inline constexpr std::uint16_t kExtendedControlWord = 0x037F;

inline std::uint16_t x87ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

inline void setX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// Holds the control word the arithmetic needs for as long as it lives; gives the caller's back.
class ExtendedArithmetic {
public:
    ExtendedArithmetic() : saved_(x87ControlWord()) {
        if (saved_ != kExtendedControlWord) setX87ControlWord(kExtendedControlWord);
    }
    ~ExtendedArithmetic() {
        if (saved_ != kExtendedControlWord) setX87ControlWord(saved_);
    }
    ExtendedArithmetic(const ExtendedArithmetic&) = delete;
    ExtendedArithmetic& operator=(const ExtendedArithmetic&) = delete;

private:
    std::uint16_t saved_;
};

}  // namespace lomivka
