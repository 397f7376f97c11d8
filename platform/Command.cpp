// SPDX-License-Identifier: GPL-3.0-or-later
#include "Command.h"

#include "engine/ExtendedUnit.h"

namespace lomivka {

// Runs a command while an ExtendedArithmetic object lives, onFault included; exceptions other than
// FloatingPointFault pass on to the caller.
void runCommand(const std::function<void()>& command, const std::function<void(FaultKind)>& onFault) {
    const ExtendedArithmetic unit;
    try {
        command();
    } catch (const FloatingPointFault& fault) {
        onFault(fault.kind());
    }
}

}  // namespace lomivka
