#pragma once

#include <stdexcept>

namespace virelo {

// A change the program declined because the file is not as the change needs it to be
// safe (a damaged tag whose size cannot be trusted, a file that no longer has audio where
// it had). Nothing was written. what() is the reason the file's Status column shows.
class RefusedChange : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace virelo
