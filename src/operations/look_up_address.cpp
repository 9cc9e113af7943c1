// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/look_up_address.h"

#include <algorithm>

#include "operations/list_rows.h"
#include "operations/operation_settings.h"
#include "textcase/correct_case.h"

namespace virelo {

namespace {

// The unreserved characters of percent-encoding plus ":", which keeps the kind prefix such as "1:"
// readable; every other byte is escaped, including the "|" that stands for a space.
bool StaysLiteral(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == ':';
}

// "scheme://host" from the setting, without a trailing "/".
std::string SiteOf(std::string_view host) {
  std::string site(host);
  while (!site.empty() && site.back() == '/') site.pop_back();
  if (site.empty()) site = Preferences::kDefaultAllmusicHost;
  if (site.find("://") == std::string::npos) site = "https://" + site;
  return site;
}

template <typename Record>
const std::string& TextOf(const Record& record, LookUpKind kind) {
  switch (kind) {
    case LookUpKind::artist: return record.artist;
    case LookUpKind::album: return record.album;
    case LookUpKind::title: break;
  }
  // Reached for Title and for any value outside the three kinds, so every path returns a reference
  // into the record.
  return record.title;
}

}  // namespace

std::string LookUpQuery(LookUpKind kind, std::string_view text, const CaseSettings& caseSettings) {
  std::string query = std::to_string(static_cast<int>(kind)) + ":" + CorrectCase(text, caseSettings);
  // Only spaces become "|", and only after case correction, so tabs and other white space reach
  // the encoder unchanged.
  std::replace(query.begin(), query.end(), ' ', '|');
  return query;
}

std::string PercentEncodeQueryText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (StaysLiteral(c)) {
      encoded += ch;
    } else {
      encoded += '%';
      // High nibble first, in upper-case hex: "/" becomes "%2F" and "|" becomes "%7C". Each byte
      // of a multi-byte UTF-8 character is escaped on its own.
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0f];
    }
  }
  return encoded;
}

std::string LookUpAddress(std::string_view host, LookUpKind kind, std::string_view text,
                          const CaseSettings& caseSettings) {
  if (text.empty()) return {};
  return SiteOf(host) + "/cg/amg.dll?p=amg&sql=" + PercentEncodeQueryText(LookUpQuery(kind, text, caseSettings));
}

std::string LookUpAddressOfRow(const Workspace& ws, ListKind list, int row, LookUpKind kind,
                               const Settings& settings) {
  if (!IsValidRow(ws, list, row)) return {};
  const std::string& text = list == ListKind::v1 ? TextOf(*ws.id3v1Rows[row], kind)
                                                 : TextOf(*ws.id3v2Rows[row], kind);
  return LookUpAddress(settings.preferences.allmusicHost, kind, text, CaseSettingsOf(settings));
}

}  // namespace virelo
