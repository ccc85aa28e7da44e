#include "kamiori/classify.h"

#include "engine/encoding/unit_info.h"

// The answers depend only on the unit's code page 932 form, which the unit
// table holds (generated from Windows' own conversion); no C library locale
// is set or read, so they are the same on every platform.
int32_t ClassifyChar(char16_t unit, int32_t kind) {
  const uint8_t info = kamiori::UnitInfo()[unit];
  switch (kind) {
    case CLASS_DOUBLE_BYTE:
      return (info & kamiori::kUnitDoubleByte) ? CLASS_DOUBLE_BYTE : CLASS_NONE;
    case CLASS_CLOSING_MARK:
      if (info & kamiori::kUnitJapaneseMark) return CLASS_CLOSING_MARK;
      return (info & kamiori::kUnitDoubleByte) ? CLASS_DOUBLE_BYTE : CLASS_NONE;
    case CLASS_LINE_BREAK:
      return (info & kamiori::kUnitCarriageReturn) ? CLASS_LINE_BREAK : CLASS_NONE;
    default:
      return CLASS_NONE;
  }
}
