// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/genres.h"

#include <iterator>

namespace virelo {
namespace {

// The names stand in genre-number order, so a number indexes its own name directly; the closing
// nullptr is the end marker that walks over GenreTable, such as FillGenreBox, stop at.
constexpr const char* kGenreNames[] = {
    // 0
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal",
    // 10
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    // 20
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient",
    "Trip-Hop", "Vocal", "Jazz+Funk",
    // 30
    "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip",
    "Gospel", "Noise",
    // 40
    "Alt. Rock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
    "Instrumental Rock", "Ethnic", "Gothic",
    // 50
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta",
    // 60
    "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
    "Psychedelic", "Rave", "Showtunes",
    // 70
    "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock",
    // 80
    "Folk", "Folk/Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival",
    "Celtic", "Bluegrass",
    // 90
    "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock",
    "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic",
    // 100
    "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass",
    "Primus", "Porn Groove",
    // 110
    "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad",
    "Rhythmic Soul", "Freestyle",
    // 120
    "Duet", "Punk Rock", "Drum Solo", "A Cappella", "Euro-House", "Dance Hall", "Goa",
    "Drum & Bass", "Club-House", "Hardcore",
    // 130
    "Terror", "Indie", "BritPop", "Negerpunk", "Polsk Punk", "Beat", "Christian Gangsta Rap",
    "Heavy Metal", "Black Metal", "Crossover",
    // 140
    "Contemporary Christian", "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime",
    "JPop", "Synthpop",
    nullptr,
};
// 148 names plus the nullptr make 149 entries, so adding or dropping a name without changing
// kGenreCount stops the build here.
static_assert(std::size(kGenreNames) == kGenreCount + 1, "one name per genre number and the end marker");

}  // namespace

// Hands out the array itself, terminator included, so a caller must stop at the nullptr and never
// step past it.
const char* const* GenreTable() { return kGenreNames; }

// GenreName(150) and GenreName(-1) both fall outside 0..147 and give "Other", entry 12.
std::string GenreName(int n) {
  // Compared unsigned, so that negative numbers fall outside the table too.
  if (static_cast<unsigned>(n) >= static_cast<unsigned>(kGenreCount)) return kGenreNames[kOtherGenre];
  // Here n lies in 0..147, so the entry is a name and never the nullptr end marker.
  return kGenreNames[n];
}

int GenreFromName(const std::string& name) {
  if (name.empty()) return -1;
  for (int n = 0; n < kGenreCount; ++n) {
    // std::string's operator== against each C string is exact, so "rock" does not match "Rock";
    // the loop stops at kGenreCount, before the nullptr, and the first match wins.
    if (name == kGenreNames[n]) return n;
  }
  return -1;
}

}  // namespace virelo
