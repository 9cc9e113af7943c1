// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "model/list_columns.h"
#include "model/workspace.h"
#include "settings/settings.h"
#include "textcase/case_settings.h"

namespace virelo {

// What a look-up searches for; the number is part of the query.
enum class LookUpKind { artist = 1, album = 2, title = 3 };

// The search text of a look-up before encoding: the kind's number, ":" and the
// case-corrected text with every space turned into "|" ("1:Ac/Dc|&|Friends").
std::string LookUpQuery(LookUpKind kind, std::string_view text, const CaseSettings& caseSettings);

// Percent-encodes every byte but letters, digits, "-", ".", "_", "~" and ":", so that no
// character of a tag ("&", "#", "/", "?", "=", "+", "%") can end the query or start
// another part of the address.
std::string PercentEncodeQueryText(std::string_view text);

// The search address on `host` (the setting "AllmusicHost": a host name, or a host with
// its scheme such as "http://example.org"; https when no scheme is given):
// "https://HOST/cg/amg.dll?p=amg&sql=" and the encoded query. Empty for an empty text.
std::string LookUpAddress(std::string_view host, LookUpKind kind, std::string_view text,
                          const CaseSettings& caseSettings);

// The look-up of a list row: its Artist, Album or Title text, with the host and case
// settings of `settings`. Empty when the row's text is empty or the row does not exist.
std::string LookUpAddressOfRow(const Workspace& ws, ListKind list, int row, LookUpKind kind,
                               const Settings& settings);

}  // namespace virelo
