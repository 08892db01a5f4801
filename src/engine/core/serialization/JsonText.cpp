/*
 * Guards the intake of outside text: files are read whole under a byte cap, and bracket depth is
 * measured in one pass without recursion. Both report trouble as returned text, the depth check as
 * a string that is empty on success, the reader as a failed Result led by the display name.
 * Neither judges whether the text is valid JSON; the parser does that after the depth check has
 * passed.
 */
#include "engine/core/serialization/JsonText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// With maxDepth 2, "[[[" is refused at byte 2, where depth becomes 3, while "[][][]" never goes
// past 1.
std::string CheckJsonNesting(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character can never close the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) {
          return "nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i);
        }
        break;
      case ']':
      case '}':
        // A surplus closing bracket must not wrap the unsigned depth; the imbalance is left for
        // the parser to report.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return {};
}

Result<std::string> ReadRegularFile(const std::filesystem::path& path, const std::string& displayName,
                                    size_t maxBytes) {
  using R = Result<std::string>;
  // Non-blocking so that opening a FIFO returns at once; the type check below refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Saved first, because building the message can change errno.
    const int err = errno;
    if (err == ENOENT) return R::Failure(displayName + ": file not found (" + path.string() + ")");
    return R::Failure(displayName + ": cannot open (" + path.string() + "): " + std::strerror(err));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return R::Failure(displayName + ": cannot read (" + path.string() + "): " + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return R::Failure(displayName + ": not a regular file (" + path.string() + ")");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    return R::Failure(displayName + ": too large (" + std::to_string(st.st_size) + " bytes, at most " +
                      std::to_string(maxBytes) + ")");
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // The file may grow while we read; a cap of one byte past the limit tells.
  for (;;) {
    if (got == text.size()) {
      if (text.size() > maxBytes)
        return R::Failure(displayName + ": too large (grew past " + std::to_string(maxBytes) + " bytes)");
      // A read into zero bytes returns 0 and would pass for end of file, so room is made first;
      // this also covers files that report size 0.
      text.resize(text.size() + 4096);
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return R::Failure(displayName + ": cannot read (" + path.string() + "): " + std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  if (got > maxBytes) return R::Failure(displayName + ": too large (grew past " + std::to_string(maxBytes) + " bytes)");
  return R(std::move(text));
}

}  // namespace engine
