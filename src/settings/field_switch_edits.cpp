// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/field_switch_edits.h"

namespace virelo {

FieldSwitches AllFields(bool on) {
  // fill sets every switch of the array to `on`.
  FieldSwitches fields{};
  fields.fill(on);
  return fields;
}

FieldSwitches InvertedFields(const FieldSwitches& fields) {
  FieldSwitches inverted{};
  // Builds a new array switch by switch, leaving `fields` as it was.
  for (std::size_t i = 0; i < fields.size(); ++i) inverted[i] = !fields[i];
  return inverted;
}

}  // namespace virelo
