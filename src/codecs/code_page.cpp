// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>

#include "codecs/latin1.h"

namespace virelo {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kLatin1 = "ISO-8859-1";

// The bytes every ID3v1 tag's structure relies on: the marker, the padding's space and
// zero, and the digits of a year. Shift-JIS reads "\" and "~" as other characters, so
// they are not asked for.
constexpr std::string_view kAsciiCore =
    "TAG 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsLatin1Name(std::string_view name) {
  const std::string upper = Upper(name);
  return upper == kLatin1 || upper == "ISO8859-1" || upper == "ISO_8859-1" || upper == "LATIN1";
}

// The length of the UTF-8 sequence at text[i] as its lead byte announces it, shortened to
// the continuation bytes that follow (at least 1). iconv checks the rest.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  length = std::min(length, text.size() - i);
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return k;
  }
  return length;
}

// True when `character` (one SequenceLength piece) is a whole UTF-8 character rather than
// a stray byte or a cut sequence.
bool IsWholeSequence(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (lead < 0x80) return true;
  if (lead < 0xC2 || lead > 0xF4) return false;
  return character.size() == (lead < 0xE0 ? 2u : lead < 0xF0 ? 3u : 4u);
}

// Converts `in` as one piece from the conversion's initial state back to it, so that the
// result stands on its own (a stateful code page's shifts included). False when iconv
// refuses it or converts it only approximately.
bool ConvertWhole(iconv_t conversion, std::string_view in, std::string& out) {
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  // Room for the longest form of every character, with a stateful code page's shifts.
  out.resize(in.size() * 4 + 16);
  char* inAt = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  if (iconv(conversion, &inAt, &inLeft, &outAt, &outLeft) != 0 || inLeft != 0) return false;
  if (iconv(conversion, nullptr, nullptr, &outAt, &outLeft) == kFailed) return false;
  out.resize(static_cast<std::size_t>(outAt - out.data()));
  return true;
}

}  // namespace

struct CodePage::Handles {
  Handles(iconv_t toUtf8, iconv_t fromUtf8) : toUtf8(toUtf8), fromUtf8(fromUtf8) {}
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    if (toUtf8 != kNoConversion) iconv_close(toUtf8);
    if (fromUtf8 != kNoConversion) iconv_close(fromUtf8);
  }
  std::mutex mutex;  // an iconv conversion keeps state: one user at a time
  iconv_t toUtf8;
  iconv_t fromUtf8;
};

CodePage::CodePage() : name_(kLatin1) {}

std::optional<CodePage> CodePage::Named(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  CodePage page;
  page.name_ = std::string(name);
  if (IsLatin1Name(name)) return page;
  const iconv_t toUtf8 = iconv_open("UTF-8", page.name_.c_str());
  const iconv_t fromUtf8 = toUtf8 == kNoConversion ? kNoConversion : iconv_open(page.name_.c_str(), "UTF-8");
  auto handles = std::make_shared<Handles>(toUtf8, fromUtf8);
  if (handles->toUtf8 == kNoConversion || handles->fromUtf8 == kNoConversion) return std::nullopt;
  page.handles_ = std::move(handles);
  std::string encoded;
  if (!ConvertWhole(page.handles_->fromUtf8, kAsciiCore, encoded) || encoded != kAsciiCore) return std::nullopt;
  if (page.Decode(kAsciiCore) != kAsciiCore) return std::nullopt;
  return page;
}

std::string CodePage::Decode(std::string_view bytes) const {
  if (isLatin1()) return Latin1ToUtf8(bytes);
  std::lock_guard lock(handles_->mutex);
  const iconv_t conversion = handles_->toUtf8;
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(bytes.size() * 2);
  char* inAt = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outAt = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(conversion, &inAt, &inLeft, &outAt, &outLeft);
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(outAt - buffer));
    if (result != kFailed || error == E2BIG) continue;
    // A byte the code page does not define, or a character cut off at the end: shown as
    // U+FFFD, and reading goes on after it.
    out += kReplacement;
    ++inAt;
    --inLeft;
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  }
  char* outAt = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(conversion, nullptr, nullptr, &outAt, &outLeft);
  out.append(buffer, static_cast<std::size_t>(outAt - buffer));
  return out;
}

CodePage::Encoded CodePage::Encode(std::string_view utf8, std::size_t width) const {
  Encoded encoded;
  if (isLatin1()) {
    encoded.bytes = Utf8ToLatin1(utf8, encoded.unheld);
    // One byte per character: the cut never splits one.
    if (encoded.bytes.size() > width) encoded.bytes.resize(width);
    return encoded;
  }
  std::lock_guard lock(handles_->mutex);
  // Character by character, each from the initial state, so that the text may end after
  // any of them.
  std::string piece;
  bool full = false;  // a character did not fit: the rest is only checked
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = SequenceLength(utf8, i);
    const std::string_view character = utf8.substr(i, length);
    i += length;
    if (!ConvertWhole(handles_->fromUtf8, character, piece)) {
      encoded.unheld += IsWholeSequence(character) ? character : kReplacement;
      piece.assign(1, '?');  // (assign of a literal trips a false -Wrestrict in GCC 12)
    }
    if (full || piece.size() > width - std::min(width, encoded.bytes.size())) {
      full = true;
      continue;
    }
    encoded.bytes += piece;
  }
  return encoded;
}

namespace {

std::mutex& ID3v1CodePageMutex() {
  static std::mutex mutex;
  return mutex;
}

CodePage& ID3v1CodePageInUse() {
  static CodePage page;
  return page;
}

}  // namespace

CodePage ID3v1CodePage() {
  std::lock_guard lock(ID3v1CodePageMutex());
  return ID3v1CodePageInUse();
}

void SetID3v1CodePage(const CodePage& page) {
  std::lock_guard lock(ID3v1CodePageMutex());
  ID3v1CodePageInUse() = page;
}

}  // namespace virelo
