// In-process probes. Some things cannot be read from another process
// (fonts, the system menu, dialog units, EM_GETSEL, which module's code runs
// a control, the commands sent to a window): the driver hooks the
// target's thread with probe_hook.dll, writes a query into a shared
// memory block and sends the window kProbeMessageName; the hook answers in
// the target's own process by writing into the same block.
#pragma once

#include <cstddef>

constexpr wchar_t kProbeMessageName[] = L"KamioriE2eProbe";
constexpr wchar_t kProbeMappingName[] = L"Local\\KamioriE2eProbe";
constexpr size_t kProbeUnits = 32768;  // query in, answer out, zero-ended
