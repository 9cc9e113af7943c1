// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecs/id3v1_tag.h"
#include "formats/parsed_dir_format.h"
#include "formats/parsed_format.h"
#include "formats/placeholder_table.h"
#include "formats/rename_options.h"
#include "model/records.h"
#include "model/reporter.h"

namespace virelo {

// The batch worker of tagging from names and naming from tags. One lives for one batch
// run, loaded with copies of the active formats; it cuts file and folder names into tag
// values and writes them, and builds file and folder names from tag records.
//
// Failures of a file (FileError and other exceptions) propagate to the caller's batch
// loop; messages the user must see go through the reporter.
class cfid3lib {
 public:
  explicit cfid3lib(Reporter& reporter);

  CParsedDirFormat m_dirFormat;
  CParsedFormat m_fileFormat;
  // The folder names of the current file below the directory format's root.
  std::vector<std::string> m_listFolders;
  // The values cut from the last split: none, or one per placeholder.
  std::vector<std::string> m_listValues;
  PlaceholderTable m_mapCodes;
  // The folder the current file's levels start below (the loaded folder, or the one
  // TaggingRoots gives the file). Tagging from folders with the root "<Current Folder>/"
  // takes the folders between it and the file; empty: such a root yields no folders.
  std::string m_strLoadedFolder;

  // Tagging from names.
  void SplitFilename(std::string_view name);
  // The ID3v1.1 writers change the tag in memory; the path forms open the file, which must
  // have a tag already, and write its tag once. The ID3v2 writers edit through a file the
  // caller keeps open for its edits (ID3v2TagEdit(File&)); their path forms open it.
  void WriteValuesV1(ID3v1Tag& tag, const CParsedFormat& format);
  void WriteValuesV2(File& file, const CParsedFormat& format);
  void TagFromFilenameV1(const std::string& path);
  void TagFromFilenameV1(ID3v1Tag& tag);
  void TagFromFilenameV2(const std::string& path);
  void TagFromFilenameV2(File& file);
  void SplitFolders(const std::string& path);
  // After SplitFolders: true when the file lies below the root in at least as many
  // folders as the format has levels, and the folder of each level with placeholders fits
  // that level. A literal level takes any folder name.
  bool FoldersFitFormat() const;
  void TagFromFoldersV1(const std::string& path);
  void TagFromFoldersV1(ID3v1Tag& tag);
  void TagFromFoldersV2(const std::string& path);
  void TagFromFoldersV2(File& file);

  // Naming from tags. File names end in ".mp3"; "" when the record gives no name.
  std::string BuildFilenameV1(const ID3v1Record& record, const RenameOptions& options);
  std::string BuildFilenameV2(const ID3v2Record& record, const RenameOptions& options);
  std::string BuildFolderNameV1(const CParsedFormat& level, const ID3v1Record& record,
                                const RenameOptions& options);
  std::string BuildFolderNameV2(const CParsedFormat& level, const ID3v2Record& record,
                                const RenameOptions& options);
  // Why a record gave no file name (BuildFilename "") or no folder name for any level of
  // `format` with placeholders: the fields those placeholders name are empty in its tag.
  // "No artist in the tag for <Artist>", "No artist or title in the tag for <Artist>,
  // <Title>".
  std::string NoFilenameReason() const;
  std::string NoFoldersReason(const CParsedDirFormat& format) const;
  // Root pieces first (the file's folder, or the absolute root cut at its "/": "" for the
  // leading "/", then one piece per folder), then one name per level. With the root
  // "<Current Folder>/" the record must be linked to a path record whose path has a
  // folder; std::invalid_argument otherwise.
  std::vector<std::string> BuildFolderListV1(const CParsedDirFormat& format,
                                             const ID3v1Record& record,
                                             const RenameOptions& options);
  std::vector<std::string> BuildFolderListV2(const CParsedDirFormat& format,
                                             const ID3v2Record& record,
                                             const RenameOptions& options);

 private:
  Reporter& m_reporter;
};

// Cuts a name into one value per placeholder of the format, or gives no values when the
// name does not fit it (prefix, suffix or a separator missing). Each separator is found at
// its first occurrence; white space next to separators is dropped.
std::vector<std::string> SplitNameByFormat(std::string_view name, const CParsedFormat& format);

}  // namespace virelo
