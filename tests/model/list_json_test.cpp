// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/list_columns.h"
#include "model/list_json.h"

namespace virelo {
namespace {

TEST(JsonString, EscapesWhatJsonMustAndKeepsEveryOtherCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"a\tb\nc\rd\be\ff", "\"a\\tb\\nc\\rd\\be\\ff\""},
      {std::string("nul\0esc\x1B" "del\x7F", 12), "\"nul\\u0000esc\\u001Bdel\\u007F\""},
      {"夏の夜 \xC2\x85", "\"夏の夜 \xC2\x85\""},                 // U+0085 is no JSON control
      {"line\xE2\x80\xA8para\xE2\x80\xA9", "\"line\\u2028para\\u2029\""},
      {"bad\xFF\xFEutf8", "\"bad\xEF\xBF\xBD\xEF\xBF\xBDutf8\""},   // each stray byte: U+FFFD
      {"cut\xE5\xA4", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"surrogate\xED\xA0\x80", "\"surrogate\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"overlong\xC0\xAF", "\"overlong\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

std::vector<std::string> Lines(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns) {
  std::vector<std::string> lines;
  // Collects each line the writer hands to its callback, so one vector holds the whole output.
  WriteJsonLines(rows, columns, [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

TEST(JsonLines, OneObjectPerRowWithCountsAsNumbersAndTextsExact) {
  FileLocation path;
  path.fileName = "tab\there.mp3";
  path.filePath = "/music/tab\there.mp3";
  MpegHeaderTexts header;
  header.fileSize = "1,234,567 bytes";
  header.headerPosition = "0 bytes";
  header.bitrate = "128 kbps";
  header.frequency = "44100 Hz";
  header.frames = "3";
  header.length = "03:25";
  ID3v2Record row;
  row.location = &path;
  row.mpegHeader = &header;
  row.title = "Say \"hi\"\r\n";
  row.track = "3/12";
  // Keys follow this column order; the counts lose their units and thousands commas and are
  // written as bare numbers, so "1,234,567 bytes" becomes 1234567.
  const std::vector<int> columns = {0, 1, 6, 8, 10, 11, 12, 14, 15, 17, 22};
  EXPECT_EQ(Lines({&row}, columns),
            (std::vector<std::string>{
                "{\"FileName\":\"tab\\there.mp3\",\"Title\":\"Say \\\"hi\\\"\\r\\n\",\"Track\":\"3/12\","
                "\"FilePath\":\"/music/tab\\there.mp3\",\"FileSize\":1234567,\"HeaderPosition\":0,"
                "\"Length\":\"03:25\",\"Bitrate\":128,\"Frequency\":44100,\"Frames\":3,\"Lyrics\":\"Yes\"}\n"}));

  // A count cell that shows more than a count keeps its text: nothing the list shows is lost.
  header.bitrate = "192 kbps VBR";
  // An empty size and "1,2" are not plain counts, so they stay JSON strings.
  header.fileSize = "";
  header.frames = "1,2";
  EXPECT_EQ(Lines({&row}, {10, 14, 17}),
            (std::vector<std::string>{"{\"FileSize\":\"\",\"Bitrate\":\"192 kbps VBR\",\"Frames\":\"1,2\"}\n"}));

  EXPECT_TRUE(Lines({}, columns).empty());
  // 25 is past the last ID3v2.x column (24), so the whole call throws.
  EXPECT_THROW(Lines({&row}, {0, 25}), std::invalid_argument);
}

}  // namespace
}  // namespace virelo
