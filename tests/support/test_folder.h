// A folder of this test program's own for the files its tests write.
//
// Two suites may run on one machine at once (two clones, or the dev and
// sanitizer builds), so no test writes a fixed name in the shared
// temporary folder: each program makes one folder with a name nobody else
// has, under gtest's temporary folder, and removes it when it ends.
#pragma once

#include <string>

namespace tarvesto::testing {

/// The folder's path, ending in a slash; made at the first call.
const std::string& test_folder();

}  // namespace tarvesto::testing
