// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace virelo {

// The seven tag fields an editor page shows and a copy copies, in the order the writers
// run them: Title, Artist, Album, Year, Comment, Genre, Track. The values index a page's
// fields and the settings' per-field switches.
enum TagField : std::size_t { kFieldTitle, kFieldArtist, kFieldAlbum, kFieldYear, kFieldComment, kFieldGenre, kFieldTrack };

}  // namespace virelo
