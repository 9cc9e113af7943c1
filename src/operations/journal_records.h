// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"

namespace virelo {

// One file of a batch as the undo journal holds it: where it was and what it held in
// front of and behind its audio before the batch changed it, and, once its work was over,
// where it was then and in which state (so that a change by another program shows).
struct JournalEntry {
  std::string path;
  std::int64_t sizeBefore = 0;
  std::string prefix;  // the ID3v2 tag at the start, padding included
  std::string suffix;  // the tags behind the audio (ID3v1, Lyrics3, APE)
  bool hasAfter = false;  // false when the program ended before the file's work was over
  std::string pathAfter;
  FileIdentity identityAfter;
  std::int64_t audioSize() const {
    return sizeBefore - static_cast<std::int64_t>(prefix.size() + suffix.size());
  }
};

// What a journal file holds: the status word of its batch and its files in batch order.
struct JournalContents {
  std::string word;
  std::vector<JournalEntry> entries;
};

// The journal file is a header line and then records, each a type letter, the length of
// its body, the body and a checksum of type and body, so that a record the program could
// not finish (a crash while writing it) is recognised and it and all behind it ignored.
inline constexpr std::string_view kJournalHeader = "Virelo undo journal 1\n";

std::string EncodeBatchRecord(std::string_view word);
// The entry of number `index`: the next one, or again one recorded before (its file
// changed between a record ahead of the batch and the batch's turn).
std::string EncodeEntryRecord(std::uint32_t index, const JournalEntry& entry);
std::string EncodeAfterRecord(std::uint32_t index, const std::string& pathAfter, const FileIdentity& identity);
// The batch ended after visiting the files of the first `visited` entries; the entries
// recorded ahead of it for files it never reached (it was stopped) are not part of it.
std::string EncodeEndRecord(std::uint32_t visited);

// Reads a journal file's bytes: every complete record up to the first that is not. A file
// without the header holds no batch.
JournalContents DecodeJournal(std::string_view bytes);

}  // namespace virelo
