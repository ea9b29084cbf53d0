// Real file systems for tests that need the system's own answers (a read-only medium, a nearly
// full disk): a child process gets a private mount namespace and mounts a tmpfs there, so nothing
// is left mounted whatever happens to the test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace zn::testing {

// The exit status a child gives when it cannot make its mount (the test then skips).
inline constexpr int kNoMount = 77;

// In the calling process: a private mount namespace with a tmpfs over `folder` mounted with
// `flags` (MS_RDONLY...) and `options` ("size=64k"); false when the system does not allow it.
bool MountTmpfsInPrivateNamespace(const std::filesystem::path& folder, unsigned long flags,
                                  const std::string& options);

// Runs `body` in a forked child after the mount and returns its exit status: 0 for success,
// kNoMount when the mount could not be made, anything else for a failure the body reports.
int RunWithTmpfs(const std::filesystem::path& folder, unsigned long flags,
                 const std::string& options, const std::function<int()>& body);

// Fills the file system of `folder` (with its file "filler") until only `free_blocks` blocks are
// left; false when the system did not let it come out exactly.
bool FillTo(const std::filesystem::path& folder, std::uint64_t free_blocks);

}  // namespace zn::testing
