#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "codecs/id3v2.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace virelo {

// Runs one ID3v2 read or write and lets only FileError, FileRefused and ID3v2Error out:
// whatever else TagLib or the standard library throws (memory exhaustion included) becomes an
// ID3v2Error that names the file, so callers record it per file and go on.
template <typename Work>
auto GuardID3v2Work(const std::string& path, Work&& work) -> decltype(work()) {
  try {
    return std::forward<Work>(work)();
  } catch (const FileError&) {
    throw;
  } catch (const ID3v2Error&) {
    throw;
  } catch (const FileRefused&) {
    throw;  // a file left as it was, with the reason in its words
  } catch (const std::exception& e) {
    throw ID3v2Error("ID3v2 tag of \"" + path + "\": " + e.what());
  } catch (...) {
    throw ID3v2Error("ID3v2 tag of \"" + path + "\": unknown failure");
  }
}

}  // namespace virelo
