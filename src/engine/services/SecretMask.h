#pragma once
// Unit ids and SDK keys identify the studio's accounts; logs and journals carry
// only a masked form ("ca-a…1234") that is enough to tell two ids apart.

#include <string>

namespace engine {

// Keeps up to four characters at each end (a quarter of the text at most) around "…".
std::string MaskSecret(const std::string& secret);

}  // namespace engine
