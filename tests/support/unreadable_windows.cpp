/*
 * Makes a file unreadable on Windows by replacing its access list, then checks the result by
 * trying to open the file for reading.
 */
#include "support/unreadable.h"

#include <windows.h>
#include <aclapi.h>

namespace testing_support {

bool MakeUnreadable(const std::filesystem::path& file) {
  // Everyone may do all but read the data; the entry that denies comes first.
  EXPLICIT_ACCESSW entries[2]{};
  BuildExplicitAccessWithNameW(&entries[0], const_cast<wchar_t*>(L"EVERYONE"), FILE_READ_DATA,
                               DENY_ACCESS, NO_INHERITANCE);
  BuildExplicitAccessWithNameW(&entries[1], const_cast<wchar_t*>(L"EVERYONE"), GENERIC_ALL,
                               GRANT_ACCESS, NO_INHERITANCE);
  PACL acl = nullptr;
  if (SetEntriesInAclW(2, entries, nullptr, &acl) != ERROR_SUCCESS) return false;
  // The protected flag stops entries inherited from the parent folder from applying, so only the
  // two built above decide.
  const DWORD set = SetNamedSecurityInfoW(
      const_cast<wchar_t*>(file.c_str()), SE_FILE_OBJECT,
      DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
      nullptr);
  // The list built by SetEntriesInAclW is freed on both paths once it has been applied or refused.
  LocalFree(acl);
  if (set != ERROR_SUCCESS) return false;
  const HANDLE probe = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Only an access-denied failure counts as refused; a successful open, or a failure for another
  // reason, answers false.
  if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED;
  CloseHandle(probe);
  return false;
}

}  // namespace testing_support
