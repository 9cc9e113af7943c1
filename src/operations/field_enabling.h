// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "formats/parsed_dir_format.h"
#include "formats/parsed_format.h"
#include "operations/operation_context.h"
#include "operations/tab.h"

namespace virelo {

// The editor field a format placeholder fills, on the page of the current tab (the
// ID3v1.1 page on tab 0, the ID3v2.x page on tab 1; no page on any other tab). Only
// "<Artist>", "<Title>", "<Album>", "<Year>", "<Comment>" and "<Track>" name a field;
// "<Ignore>", "<Genre>" and any other text leave the page alone.

// Disables and unchecks the field the placeholder fills.
void DisableTagField(EditorValues& editor, Tab tab, std::string_view placeholder);
// Enables and checks the field the placeholder fills.
void EnableTagField(EditorValues& editor, Tab tab, std::string_view placeholder);

// The same for every placeholder of a filename format, and of every level of a
// directory format.
void DisableFilenameFormatFields(EditorValues& editor, Tab tab, const ParsedFormat& format);
void EnableFilenameFormatFields(EditorValues& editor, Tab tab, const ParsedFormat& format);
void DisableDirFormatFields(EditorValues& editor, Tab tab, const ParsedDirFormat& format);
void EnableDirFormatFields(EditorValues& editor, Tab tab, const ParsedDirFormat& format);

}  // namespace virelo
