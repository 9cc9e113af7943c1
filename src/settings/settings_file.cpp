// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/copy_recovery.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"
#include "platform/whole_file.h"
#include "settings/profile_document.h"
#include "settings/settings_io.h"

namespace virelo {

namespace {

// The whole file, or nothing when it does not exist. Raises FileError for every other
// failure, so that a file that exists but cannot be read is never replaced.
std::optional<std::string> ReadExistingFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const FileError& e) {
    if (e.osError() == ENOENT) return std::nullopt;
    throw;
  }
}

// The file a link points to, so that replacing the settings replaces that file and not
// the link; the path itself when it is no link or cannot be resolved.
std::string ResolvedPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

// Creates every missing folder of `folder` (a path ending in "/", or empty).
void CreateFolders(const std::string& folder, const std::string& forFile) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash);
    FileStatus status;
    if (GetFileStatus(level, status) == 0) continue;
    if (int err = CreateFolder(level); err != 0 && err != EEXIST) throw FileError::fromErrno(err, forFile);
  }
}

void WriteNewContent(const std::string& path, const std::string& content, bool exists) {
  bool created = false;
  if (!exists) {
    CreateFolders(FolderPartOf(path), path);
    try {
      File::createNew(path, 0666);
      created = true;
    } catch (const FileError& e) {
      if (e.osError() != EEXIST) throw;
    }
  }
  try {
    ReplaceFileContents(path, [&](File& out) { out.writeAt(0, content.data(), content.size()); });
  } catch (...) {
    if (created) RemoveFile(path);
    throw;
  }
}

// A save killed while it wrote a hard-linked (or another user's) settings file in place
// left the complete new content beside it; the file is restored from it before it is read.
void FinishInterruptedSave(const std::string& resolvedPath) {
  RecoverInterruptedRewrites(FolderPartOf(resolvedPath));
}

}  // namespace

Settings LoadSettings(const std::string& path, PlayerLookup lookup) {
  FinishInterruptedSave(ResolvedPath(path));
  std::optional<std::string> content;
  try {
    content = ReadExistingFile(path);
  } catch (const FileError&) {
    // An unreadable file gives the defaults, as a missing one does.
  }
  return ReadSettings(ProfileDocument::parse(content.value_or("")), DefaultSettings(lookup));
}

void SaveSettings(const Settings& settings, const std::string& path) {
  const std::string target = ResolvedPath(path);
  FinishInterruptedSave(target);
  const std::optional<std::string> old = ReadExistingFile(target);
  ProfileDocument doc = ProfileDocument::parse(old.value_or(""));
  WriteSettings(settings, doc);
  const std::string content = doc.text();
  if (old && *old == content) return;
  WriteNewContent(target, content, old.has_value());
}

std::string SettingsListing(const Settings& settings) {
  ProfileDocument doc;
  WriteSettings(settings, doc);
  return doc.text();
}

}  // namespace virelo
