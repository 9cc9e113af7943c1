// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/list_columns.h"
#include "model/tag_field.h"

namespace virelo {

// The seven tag fields in TagField's order, for pages and rules that go through them all.
inline constexpr TagField kAllTagFields[] = {kFieldTitle,   kFieldArtist, kFieldAlbum, kFieldYear,
                                             kFieldComment, kFieldGenre,  kFieldTrack};

// The list column that shows each tag field, indexed by TagField.
inline constexpr int kColumnOfField[] = {kTitleColumn,   kArtistColumn, kAlbumColumn, kYearColumn,
                                         kCommentColumn, kGenreColumn,  kTrackColumn};

}  // namespace virelo
