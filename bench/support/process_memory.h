#pragma once

namespace zavro::bench {

// Resident memory of this process, in bytes.
long residentBytes();

}  // namespace zavro::bench
