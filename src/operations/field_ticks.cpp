// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/field_ticks.h"

namespace virelo {

namespace {

// `change` maps a field's old tick to its new one. Disabled fields are skipped, so they keep their
// ticks.
template <typename Change>
void ChangeEnabledTicks(EditorValues& editor, Tab tab, Change change) {
  EditorPage* page = EditorPageOfTab(editor, tab);
  if (page == nullptr) return;
  for (EditorField& field : page->fields) {
    if (field.enabled) field.checked = change(field.checked);
  }
}

}  // namespace

// The Lyrics tab, or any other tab, gives nullptr, and callers return without change.
EditorPage* EditorPageOfTab(EditorValues& editor, Tab tab) {
  if (tab == Tab::id3v1) return &editor.id3v1;
  if (tab == Tab::id3v2) return &editor.id3v2;
  return nullptr;
}

void TickAllFields(EditorValues& editor, Tab tab) {
  ChangeEnabledTicks(editor, tab, [](bool) { return true; });
}

void UntickAllFields(EditorValues& editor, Tab tab) {
  ChangeEnabledTicks(editor, tab, [](bool) { return false; });
}

void InvertFieldTicks(EditorValues& editor, Tab tab) {
  // Example: enabled fields ticked, unticked become unticked, ticked; a disabled field keeps its
  // tick.
  ChangeEnabledTicks(editor, tab, [](bool checked) { return !checked; });
}

}  // namespace virelo
