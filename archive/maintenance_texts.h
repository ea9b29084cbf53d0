// The fixed texts of the FILE MAINTENANCE screens, with their exact spacing: the screens place
// them by column. Their help topics and key-bar sets are in shell/catalogue/.
#pragma once

#include <string_view>

namespace zn::archive {

inline constexpr std::string_view kFileMaintenanceTag = "FILE MAINT";
inline constexpr std::string_view kFileMaintenanceTitle = "FILE MAINTENANCE MENU";
// MakeArchivePath hands this tag to its ScreenScope; it is not written as a label on the screen
// body.
inline constexpr std::string_view kMakePathTag = ":MAKE PATH";
inline constexpr std::string_view kDeleteTag = ":DEL ARCH";
inline constexpr std::string_view kRestoreTag = ":REST ARCH";
inline constexpr std::string_view kUpdateTag = ":UPD BACK";

// Ten characters from column 1, while the path field starts at column 15: a longer wording must
// stay under fifteen characters or it runs into the field.
inline constexpr std::string_view kPathNameLabel = "Path Name:";
inline constexpr std::string_view kMaintainArchivePathLabel = "Archive Path:";
inline constexpr std::string_view kSourcePathLabel = "Source Path:";
inline constexpr std::string_view kTargetPathLabel = "Target Path:";

inline constexpr std::string_view kDirectoryCreated = "Directory Created";
// Second status line under kDirectoryCreated, for a folder that was made but has no index.
inline constexpr std::string_view kArchiveNotCreated = "Archive NOT Created";
inline constexpr std::string_view kDirectoryExists = "Directory Already Exists";
inline constexpr std::string_view kPressF7Again = "Press F7 AGAIN To Delete File";
inline constexpr std::string_view kCannotRestoreToItself = "Can not Restore an Archive to itself.";
inline constexpr std::string_view kCannotUpdateToItself = "Can not Update an Archive to itself.";
inline constexpr std::string_view kPathsIdentical = "Source and Target paths are identical.";
// The save flow's F8 step shows these same words from a literal of its own, so a change here does
// not reach it.
inline constexpr std::string_view kArchiveNotUpdated = "Archive File -NOT- Updated.";
inline constexpr std::string_view kFileNotDeleted = "Archive Data File -NOT- Deleted.";
inline constexpr std::string_view kRecordNotDeleted = "Archive File -NOT- Deleted.";
// The leading space belongs to the text, like the space the save flow puts before a reason on the
// second status line.
inline constexpr std::string_view kListChanged = " The Archive Changed; Listed Again.";
inline constexpr std::string_view kFileKept = " File Kept: Another Record Names It.";

}  // namespace zn::archive
