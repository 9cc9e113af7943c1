// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/clean_filename.h"

#include <cerrno>
#include <system_error>

#include "platform/file_system.h"
#include "platform/rename_no_replace.h"
#include "textcase/char_case.h"
#include "textcase/code_points.h"
#include "textcase/correct_case.h"

namespace virelo {

namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mp3"

}  // namespace

std::string CleanFilename(const std::string& path, const CaseSettings& settings) {
  const std::string folder = FolderPartOf(path);
  // The file name is what follows the folder part's bytes, decoded so the extension is counted in
  // characters.
  const CodePoints fileName = DecodeUtf8(std::string_view(path).substr(folder.size()));
  // A name shorter than four characters has no room for the extension and is refused before
  // anything changes.
  if (fileName.size() < kExtensionLength) throw std::system_error(EINVAL, std::generic_category(), path);

  const std::size_t nameLength = fileName.size() - kExtensionLength;
  // The last four characters are taken whatever they are; only their letter case changes.
  CodePoints extension = fileName.substr(nameLength);
  ToLowerText(extension);
  const std::string name = CaseCorrector(settings).CorrectCase(EncodeUtf8(fileName.substr(0, nameLength)));
  // A name that corrects to nothing is refused here, before the file is touched.
  if (name.empty()) throw std::system_error(EINVAL, std::generic_category(), path);

  const std::string newPath = folder + name + EncodeUtf8(extension);
  MakeWritable(path);
  // The error number from RenameNoReplace becomes the system_error code, reported with the new
  // path.
  if (const int error = RenameNoReplace(path, newPath); error != 0)
    throw std::system_error(error, std::generic_category(), newPath);
  return newPath;
}

}  // namespace virelo
