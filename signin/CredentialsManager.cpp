#include "signin/CredentialsManager.h"

#include <string_view>

#include <pugixml.hpp>

#include "foundation/UserDataFolder.h"
#include "foundation/XmlSerializationHelper.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

std::wstring LicensingFile(const std::wstring& folder, const wchar_t* name) {
  return tbx::platform::JoinPath(folder, {L"Tembrix", L"Licensing", name});
}

// Loads a small settings document; false for anything we would not have
// written ourselves or cannot read (see the header).
bool LoadSmallDocument(const std::wstring& path, pugi::xml_document& doc) {
  if (!tbx::platform::FileExists(path)) return false;
  const std::optional<std::string> bytes = tbx::platform::ReadWholeFile(path, CredentialsManager::kMaxFileBytes);
  if (!bytes) return false;
  // parse_doctype keeps the declaration as a node, so it can be refused.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed) return false;
  for (pugi::xml_node child : doc.children())
    if (child.type() == pugi::node_doctype) return false;
  return true;
}

// The first element of that name in document order, at any depth.
pugi::xml_node FirstElement(const pugi::xml_document& doc, std::basic_string_view<pugi::char_t> name) {
  return doc.find_node([name](pugi::xml_node node) { return node.type() == pugi::node_element && node.name() == name; });
}

struct StringWriter : pugi::xml_writer {
  std::string bytes;
  void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

}  // namespace

bool CredentialsManager::GetCredentialsXmlPath(std::wstring& strXmlPath) {
  std::wstring folder;
  if (!GetUserDataFolder(folder)) {
    strXmlPath.clear();
    return false;
  }
  strXmlPath = LicensingFile(folder, L"Credentials.xml");
  return true;
}

bool CredentialsManager::GetCredentials(const std::wstring& strXmlPath, std::wstring& strUserEmail) {
  strUserEmail.clear();
  try {
    pugi::xml_document doc;
    if (!LoadSmallDocument(strXmlPath, doc)) return false;
    const pugi::xml_node user = FirstElement(doc, PUGIXML_TEXT("NamedUser"));
    if (!user) return false;
    if (!XmlSerializationHelper::DeserializeStringAttribute(user, std::wstring(L"Email"), strUserEmail)) return false;
    if (strUserEmail.empty()) return false;
    return !user.attribute(PUGIXML_TEXT("Pass"));
  } catch (...) {
    strUserEmail.clear();
    return false;
  }
}

bool CredentialsManager::GetCredentials(std::wstring& strUserEmail) {
  strUserEmail.clear();
  std::wstring path;
  if (!GetCredentialsXmlPath(path)) return false;
  return GetCredentials(path, strUserEmail);
}

bool CredentialsManager::UpdateCredentials(const std::wstring& strUserEmail) {
  if (strUserEmail.empty()) return false;
  std::wstring path;
  if (!GetCredentialsXmlPath(path)) return true;
  try {
    pugi::xml_document doc;
    pugi::xml_node user = doc.append_child(PUGIXML_TEXT("NamedUser"));
    XmlSerializationHelper::AppendValueAttribute(doc, user, std::wstring(L"Email"), strUserEmail);
    StringWriter writer;
    doc.save(writer, PUGIXML_TEXT("  "), pugi::format_default, pugi::encoding_utf8);
    tbx::platform::WriteFileAtomically(path, writer.bytes, tbx::platform::FileAccess::OwnerOnly);
  } catch (...) {
    // A lost write only means no remembered e-mail next time.
  }
  return true;
}

bool CredentialsManager::ClearCredentials() {
  std::wstring path;
  if (!GetCredentialsXmlPath(path) || path.empty() || !tbx::platform::FileExists(path)) return true;
  return tbx::platform::DeleteFileAt(path);
}

bool CredentialsManager::CheckTestMode() {
  try {
    std::wstring folder;
    if (!GetUserDataFolder(folder)) return false;
    pugi::xml_document doc;
    if (!LoadSmallDocument(LicensingFile(folder, L"NamedUserSettings.xml"), doc)) return false;
    const pugi::xml_node settings = FirstElement(doc, PUGIXML_TEXT("Settings"));
    bool test = false;
    return settings && XmlSerializationHelper::DeserializeBoolAttribute(settings, std::wstring(L"Test"), test) && test;
  } catch (...) {
    return false;
  }
}
