// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/journal_records.h"

#include <optional>

namespace virelo {

namespace {

// The type letters of the four kinds of record.
constexpr char kBatchRecord = 'B';
constexpr char kEntryRecord = 'F';
constexpr char kAfterRecord = 'A';
constexpr char kEndRecord = 'E';

// Every byte changes the hash, so a torn or altered tail almost surely fails the comparison in
// NextRecord.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Little-endian, low byte first: 0x0102 in two bytes gives 0x02, 0x01. Bits above `bytes` bytes
// are dropped.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// An eight-byte length, then the bytes unchanged; an empty text is eight zero bytes.
void PutText(std::string& out, std::string_view text) {
  PutNumber(out, text.size(), 8);
  out += text;
}

// The layout is type (1), body length (8), body, then a checksum (8) over all three. A 5-byte body
// gives a 22-byte record.
std::string Record(char type, std::string_view body) {
  std::string record(1, type);
  PutNumber(record, body.size(), 8);
  record += body;
  PutNumber(record, Checksum(record), 8);
  return record;
}

// Reads the fields of one record's body in order; any read past its end makes it invalid.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // A short read gives 0 and clears ok_, and every later read then fails too, so a caller checks
  // done() once after all fields.
  std::uint64_t number(int size) {
    if (!take(static_cast<std::size_t>(size))) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
      // take has already moved at_ past the field, so its bytes start at at_ - size.
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ - size + i])} << (8 * i);
    }
    return value;
  }
  std::string text() {
    const std::uint64_t size = number(8);
    // Compared with the bytes left instead of at_ + size, so a huge length read from a damaged
    // body cannot wrap around.
    if (!ok_ || size > bytes_.size() - at_) {
      ok_ = false;
      return {};
    }
    at_ += size;
    return std::string(bytes_.substr(at_ - size, size));
  }
  // A body with bytes left over counts as invalid, just as one that ends early.
  bool done() const { return ok_ && at_ == bytes_.size(); }
  bool ok() const { return ok_; }

 private:
  bool take(std::size_t n) {
    // at_ never passes bytes_.size(), so the remaining count cannot wrap.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return false;
    }
    at_ += n;
    return true;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

struct RawRecord {
  char type;
  std::string_view body;
};

// The record at `at`, which then moves behind it; none when it is incomplete or damaged.
std::optional<RawRecord> NextRecord(std::string_view bytes, std::size_t& at) {
  constexpr std::size_t kFrame = 1 + 8 + 8;
  // A record needs at least its 17 framing bytes. `at` stays within `bytes`, since it starts at
  // the header's end and moves only past whole records.
  if (bytes.size() - at < kFrame) return std::nullopt;
  Reader length(bytes.substr(at + 1, 8));
  const std::uint64_t size = length.number(8);
  // The length is compared with what is left after the frame, so a damaged length cannot reach
  // past the end.
  if (size > bytes.size() - at - kFrame) return std::nullopt;
  const std::string_view typeAndBody = bytes.substr(at, 1 + 8 + size);
  Reader sum(bytes.substr(at + typeAndBody.size(), 8));
  if (sum.number(8) != Checksum(typeAndBody)) return std::nullopt;
  at += typeAndBody.size() + 8;
  // The body starts after the type letter and the eight length bytes.
  return RawRecord{typeAndBody[0], typeAndBody.substr(9)};
}

bool ReadEntry(std::string_view body, std::vector<JournalEntry>& entries) {
  Reader in(body);
  const std::uint64_t index = in.number(4);
  JournalEntry entry;
  entry.path = in.text();
  entry.sizeBefore = static_cast<std::int64_t>(in.number(8));
  entry.prefix = in.text();
  entry.suffix = in.text();
  // sizeBefore smaller than prefix plus suffix is invalid. An index may equal the count (append)
  // or be below it (an entry recorded again), never above, so entries stay without gaps.
  if (!in.done() || entry.audioSize() < 0 || index > entries.size()) return false;
  if (index == entries.size()) {
    entries.push_back(std::move(entry));
  } else {
    entries[index] = std::move(entry);
  }
  return true;
}

// An After record can only complete an entry already read, so its index must be below the count.
bool ReadAfter(std::string_view body, std::vector<JournalEntry>& entries) {
  Reader in(body);
  const std::uint64_t index = in.number(4);
  std::string pathAfter = in.text();
  FileIdentity identity;
  identity.device = static_cast<dev_t>(in.number(8));
  identity.inode = static_cast<ino_t>(in.number(8));
  identity.size = static_cast<std::int64_t>(in.number(8));
  identity.changed.tv_sec = static_cast<time_t>(in.number(8));
  identity.changed.tv_nsec = static_cast<long>(in.number(8));
  if (!in.done() || index >= entries.size()) return false;
  JournalEntry& entry = entries[index];
  entry.hasAfter = true;
  entry.pathAfter = std::move(pathAfter);
  entry.identityAfter = identity;
  return true;
}

}  // namespace

std::string EncodeBatchRecord(std::string_view word) {
  std::string body;
  PutText(body, word);
  return Record(kBatchRecord, body);
}

std::string EncodeEntryRecord(std::uint32_t index, const JournalEntry& entry) {
  std::string body;
  PutNumber(body, index, 4);
  PutText(body, entry.path);
  // Stored as the unsigned bit pattern; ReadEntry casts it back to a signed size.
  PutNumber(body, static_cast<std::uint64_t>(entry.sizeBefore), 8);
  PutText(body, entry.prefix);
  PutText(body, entry.suffix);
  return Record(kEntryRecord, body);
}

std::string EncodeAfterRecord(std::uint32_t index, const std::string& pathAfter, const FileIdentity& identity) {
  std::string body;
  PutNumber(body, index, 4);
  PutText(body, pathAfter);
  PutNumber(body, static_cast<std::uint64_t>(identity.device), 8);
  PutNumber(body, static_cast<std::uint64_t>(identity.inode), 8);
  PutNumber(body, static_cast<std::uint64_t>(identity.size), 8);
  PutNumber(body, static_cast<std::uint64_t>(identity.changed.tv_sec), 8);
  PutNumber(body, static_cast<std::uint64_t>(identity.changed.tv_nsec), 8);
  return Record(kAfterRecord, body);
}

std::string EncodeEndRecord(std::uint32_t visited) {
  std::string body;
  PutNumber(body, visited, 4);
  return Record(kEndRecord, body);
}

// Without the header nothing is read. The Batch record must come first and only once; an unknown
// type, a misplaced record or an invalid body ends reading, and everything read before it is kept.
JournalContents DecodeJournal(std::string_view bytes) {
  JournalContents contents;
  if (bytes.substr(0, kJournalHeader.size()) != kJournalHeader) return contents;
  std::size_t at = kJournalHeader.size();
  bool started = false;
  while (std::optional<RawRecord> record = NextRecord(bytes, at)) {
    bool valid = false;
    if (record->type == kBatchRecord && !started) {
      Reader in(record->body);
      contents.word = in.text();
      valid = started = in.done();
    } else if (record->type == kEntryRecord && started) {
      valid = ReadEntry(record->body, contents.entries);
    } else if (record->type == kAfterRecord && started) {
      valid = ReadAfter(record->body, contents.entries);
    } else if (record->type == kEndRecord && started) {
      Reader in(record->body);
      const std::uint64_t visited = in.number(4);
      valid = in.done();
      // Entries beyond `visited` are dropped. A `visited` at or above the count leaves them as
      // they are.
      if (valid && visited < contents.entries.size()) contents.entries.resize(visited);
    }
    if (!valid) break;
  }
  return contents;
}

}  // namespace virelo
