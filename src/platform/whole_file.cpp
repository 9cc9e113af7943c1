// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file.h"

#include "platform/file.h"

namespace virelo {

std::string ReadWholeFile(const std::string& path) {
  const File file(path, File::Mode::read);
  // The string starts at the size the file reports. It is then cut to the count readAt returns, so
  // only bytes actually read are kept.
  std::string content(static_cast<std::size_t>(file.size()), '\0');
  content.resize(file.readAt(0, content.data(), content.size()));
  return content;
}

}  // namespace virelo
