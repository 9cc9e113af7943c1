// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/enqueue_command.h"
#include "operations/look_up_address.h"
#include "ops_fixture.h"

namespace virelo {
namespace {

using Words = std::vector<std::string>;

// The setting is split like a simple command line, with nothing a shell would expand.
TEST(EnqueueCommand, SplitsWordsAtBlanksAndKeepsQuotedStretchesTogether) {
  const struct {
    std::string command;
    Words words;
  } cases[] = {
      {"audacious -e", {"audacious", "-e"}},
      {"  vlc\t--one-instance   --playlist-enqueue ", {"vlc", "--one-instance", "--playlist-enqueue"}},
      {"\"/opt/My Player/play\" --add", {"/opt/My Player/play", "--add"}},
      {"player --title=\"a b\"", {"player", "--title=a b"}},
      {"player \"\" x", {"player", "", "x"}},
      {"player \\\"q\\\" a\\\\b c\\d", {"player", "\"q\"", "a\\b", "c\\d"}},
      {"player '$HOME' $(id) *.mp3 ; rm", {"player", "'$HOME'", "$(id)", "*.mp3", ";", "rm"}},
      {"player \"open end", {"player", "open end"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandWords(c.command), c.words) << c.command;
}

// Whatever a file path holds, it is the last argument, one word, byte for byte.
TEST(EnqueueCommand, AppendsThePathAsOneUntouchedArgument) {
  const std::string paths[] = {
      "/music/it's \"quoted\" and spaced.mp3",
      "/music/$(touch pwned) `id` $HOME.mp3",
      "-rf.mp3",
      "/music/back\\slash\ttab\nnewline.mp3",
  };
  for (const std::string& path : paths) {
    const ProgramCall call = EnqueueCall("vlc --one-instance --playlist-enqueue", path);
    EXPECT_EQ(call.program, "vlc");
    EXPECT_EQ(call.arguments, (Words{"--one-instance", "--playlist-enqueue", path}));
  }
  EXPECT_TRUE(EnqueueCall("  ", "/music/a.mp3").program.empty());
}

// The query is the kind, ":" and the corrected text with "|" for spaces; the address
// cannot be broken by any character of the text.
TEST(LookUpAddress, CorrectsCaseAndEncodesEveryCharacterThatCouldChangeTheAddress) {
  const CaseSettings defaults;
  EXPECT_EQ(LookUpQuery(LookUpKind::artist, "the beatles", defaults), "1:The|Beatles");
  EXPECT_EQ(LookUpAddress("www.allmusic.com", LookUpKind::title, "AC/DC & Friends #1", defaults),
            "https://www.allmusic.com/cg/amg.dll?p=amg&sql=3:Ac%2FDc%7C%26%7CFriends%7C%231");
  EXPECT_EQ(PercentEncodeQueryText("a?b=c+d%e f\xC3\xA9"), "a%3Fb%3Dc%2Bd%25e%20f%C3%A9");
  EXPECT_EQ(LookUpAddress("http://music.example/", LookUpKind::album, "x", defaults),
            "http://music.example/cg/amg.dll?p=amg&sql=2:X");
  EXPECT_EQ(LookUpAddress("www.allmusic.com", LookUpKind::album, "", defaults), "");
}

// A row's look-up takes the text of the wanted field from that row's list, and the host
// and case word lists from the settings.
TEST(LookUpAddress, TakesTheFieldOfTheRowAndTheSettings) {
  test::OpsHarness h({"/nowhere/a.mp3"});
  h.ws.id3v1Rows[0]->artist = "mc hammer";
  h.ws.id3v2Rows[0]->album = "greatest hits";
  h.ws.id3v2Rows[0]->title = "";
  h.settings.preferences.allmusicHost = "search.example";
  h.settings.preferences.upperWords = "HAMMER";
  EXPECT_EQ(LookUpAddressOfRow(h.ws, ListKind::v1, 0, LookUpKind::artist, h.settings),
            "https://search.example/cg/amg.dll?p=amg&sql=1:Mc%7CHAMMER");
  EXPECT_EQ(LookUpAddressOfRow(h.ws, ListKind::v2, 0, LookUpKind::album, h.settings),
            "https://search.example/cg/amg.dll?p=amg&sql=2:Greatest%7CHits");
  EXPECT_EQ(LookUpAddressOfRow(h.ws, ListKind::v2, 0, LookUpKind::title, h.settings), "");
  EXPECT_EQ(LookUpAddressOfRow(h.ws, ListKind::v2, 1, LookUpKind::title, h.settings), "");
}

}  // namespace
}  // namespace virelo
