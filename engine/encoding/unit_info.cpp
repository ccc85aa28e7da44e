/*
 * Keeps the table as a compile-time constant, so UnitInfo needs no set-up before use.
 */
#include "engine/encoding/unit_info.h"

#include "engine/encoding/unit_info_table.h"

namespace kamiori {
namespace {

constexpr std::array<uint8_t, 0x10000> kUnitInfo = BuildUnitInfo();

}  // namespace

const uint8_t* UnitInfo() { return kUnitInfo.data(); }

}  // namespace kamiori
