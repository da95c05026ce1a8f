// The XML runner (XmlHandlerCs) and the attribute helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <pugixml.hpp>

#include "foundation/XmlHandler.h"
#include "foundation/XmlSerializationHelper.h"

namespace {

using Mode = XmlHandlerCs::Mode;

// Records which operation ran, on which thread, and whether it had finished
// before the runner returned.
class Recorder : public IXMLData {
 public:
  bool LoadXML() override { return Run(loads); }
  bool SaveXML() override { return Run(saves); }

  std::atomic<int> loads{0}, saves{0};
  std::thread::id thread;
  std::atomic<bool> finished{false};
  bool result = false;
  bool throwIt = false;

 private:
  bool Run(std::atomic<int>& counter) {
    thread = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ++counter;
    finished = true;
    if (throwIt) throw std::runtime_error("escaped");
    return result;
  }
};

TEST(XmlHandler, LoadAndSaveRunOnAWorkerThreadThatTheCallerAwaits) {
  Recorder data;
  XmlHandlerCs load(&data, Mode::Load);
  EXPECT_TRUE(data.finished);
  EXPECT_EQ(1, data.loads);
  EXPECT_EQ(0, data.saves);
  EXPECT_NE(std::this_thread::get_id(), data.thread);

  data.finished = false;
  XmlHandlerCs save(&data, Mode::Save);
  EXPECT_TRUE(data.finished);
  EXPECT_EQ(1, data.saves);
  EXPECT_EQ(1, data.loads);
  EXPECT_NE(std::this_thread::get_id(), data.thread);
}

TEST(XmlHandler, UnknownModeRunsNothing) {
  Recorder data;
  XmlHandlerCs none(&data, static_cast<Mode>(2));
  XmlHandlerCs negative(&data, static_cast<Mode>(-1));
  EXPECT_EQ(0, data.loads + data.saves);
  EXPECT_FALSE(data.finished);
}

// A null object is no error: the runner and the buddy return at once,
// throw nothing, and the next real object runs as usual.
TEST(XmlHandler, NullObjectIsNoError) {
  EXPECT_NO_THROW(XmlHandlerCs(nullptr, Mode::Load));
  EXPECT_NO_THROW(XmlHandlerCs(nullptr, Mode::Save));
  EXPECT_NO_THROW(XmlHandlerBuddy::LoadXML(nullptr));
  EXPECT_NO_THROW(XmlHandlerBuddy::SaveXML(nullptr));
  Recorder data;
  XmlHandlerCs load(&data, Mode::Load);
  EXPECT_EQ(1, data.loads);
}

TEST(XmlHandler, BuddyCallsTheObjectOnTheCallersThread) {
  Recorder data;
  XmlHandlerBuddy::LoadXML(&data);
  XmlHandlerBuddy::SaveXML(&data);
  EXPECT_EQ(1, data.loads);
  EXPECT_EQ(1, data.saves);
  EXPECT_EQ(std::this_thread::get_id(), data.thread);
}

TEST(XmlHandler, ExceptionOfTheWorkerReachesTheCaller) {
  Recorder data;
  data.throwIt = true;
  EXPECT_THROW(XmlHandlerCs(&data, Mode::Save), std::runtime_error);
  EXPECT_EQ(1, data.saves);
}

// Two loads on two threads must be able to run at the same time: each
// waits (with a time limit) until the other has started.
class Rendezvous : public IXMLData {
 public:
  Rendezvous(std::mutex& m, std::condition_variable& cv, int& started) : m_(m), cv_(cv), started_(started) {}
  bool LoadXML() override {
    std::unique_lock<std::mutex> lock(m_);
    ++started_;
    cv_.notify_all();
    met = cv_.wait_for(lock, std::chrono::seconds(10), [&] { return started_ == 2; });
    return met;
  }
  bool SaveXML() override { return false; }
  bool met = false;

 private:
  std::mutex& m_;
  std::condition_variable& cv_;
  int& started_;
};

TEST(XmlHandler, RunnerDoesNotSerialiseTwoCallers) {
  std::mutex m;
  std::condition_variable cv;
  int started = 0;
  Rendezvous a(m, cv, started), b(m, cv, started);
  std::thread other([&] { XmlHandlerCs(&b, Mode::Load); });
  XmlHandlerCs(&a, Mode::Load);
  other.join();
  EXPECT_TRUE(a.met);
  EXPECT_TRUE(b.met);
}

// ---- attribute helpers -----------------------------------------------------

class XmlAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.load_string(
        "<Settings Email=\"a\xC3\xA9@x.org\" Empty=\"\" ns:Test=\"True\">text<Child/></Settings>"));
    node = doc.document_element();
  }
  // A node holding a single attribute "v" with the given UTF-8 value.
  pugi::xml_node WithValue(const std::string& value) {
    single.reset();
    pugi::xml_node e = single.append_child("e");
    e.append_attribute("v").set_value(value.c_str());
    return e;
  }
  pugi::xml_document doc, single;
  pugi::xml_node node;
};

TEST_F(XmlAttributes, StringAttribute) {
  std::wstring value = L"untouched";
  EXPECT_FALSE(XmlSerializationHelper::DeserializeStringAttribute(pugi::xml_node(), std::wstring(L"Email"), value));
  EXPECT_FALSE(XmlSerializationHelper::DeserializeStringAttribute(node, std::wstring(L"Missing"), value));
  EXPECT_FALSE(XmlSerializationHelper::DeserializeStringAttribute(node, std::wstring(L"email"), value));
  EXPECT_FALSE(XmlSerializationHelper::DeserializeStringAttribute(node, std::nullopt, value));
  EXPECT_EQ(L"untouched", value);
  EXPECT_TRUE(XmlSerializationHelper::DeserializeStringAttribute(node, std::wstring(L"Email"), value));
  EXPECT_EQ(L"a\u00e9@x.org", value);
  EXPECT_TRUE(XmlSerializationHelper::DeserializeStringAttribute(node, std::wstring(L"Empty"), value));
  EXPECT_EQ(L"", value);
  EXPECT_TRUE(XmlSerializationHelper::DeserializeStringAttribute(node, std::wstring(L"ns:Test"), value));
  EXPECT_EQ(L"True", value);
}

TEST_F(XmlAttributes, NodeWithoutAttributesIsAnError) {
  std::wstring value;
  bool flag = false;
  std::int32_t number = 0;
  const pugi::xml_node text = node.first_child();
  ASSERT_EQ(pugi::node_pcdata, text.type());
  EXPECT_THROW(XmlSerializationHelper::DeserializeStringAttribute(text, std::wstring(L"x"), value), std::invalid_argument);
  EXPECT_THROW(XmlSerializationHelper::DeserializeBoolAttribute(doc, std::wstring(L"x"), flag), std::invalid_argument);
  EXPECT_THROW(XmlSerializationHelper::DeserializeIntAttribute(text, std::wstring(L"x"), number), std::invalid_argument);
}

TEST_F(XmlAttributes, BoolAttributeFollowsDotNetBoolean) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  };
  const Case cases[] = {
      {"true", true, true},     {"True", true, true},       {"TRUE", true, true},
      {" false\t", true, false}, {"\r\nFaLsE \n", true, false}, {"\xC2\xA0true", true, true},
      {"1", false, false},      {"0", false, false},        {"yes", false, false},
      {"", false, false},       {"tru e", false, false},    {"truee", false, false},
      {"true\xE2\x80\xAF", true, true},  // narrow no-break space is white space
      {"\xE2\x80\x8Btrue", false, false}, // zero width space is not
      {"\xEF\xBB\xBF" "false", false, false},  // nor is the byte-order mark
  };
  for (const Case& c : cases) {
    bool value = !c.value;
    EXPECT_EQ(c.ok, XmlSerializationHelper::DeserializeBoolAttribute(WithValue(c.text), std::wstring(L"v"), value))
        << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }
  bool untouched = true;
  EXPECT_FALSE(XmlSerializationHelper::DeserializeBoolAttribute(node, std::wstring(L"Missing"), untouched));
  EXPECT_TRUE(untouched);
}

TEST_F(XmlAttributes, IntAttributeFollowsDotNetInt32) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {
      {"-42", true, -42},
      {" +7 ", true, 7},
      {"\t\r\n12\v\f", true, 12},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"4x", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"- 1", false, 0},
      {"1 2", false, 0},
      {"0x10", false, 0},
      {"1,000", false, 0},
      {"\xC2\xA0" "5", false, 0},       // no-break space is not number white space
      {"\xD9\xA3", false, 0},         // ARABIC-INDIC DIGIT THREE
  };
  for (const Case& c : cases) {
    std::int32_t value = 99;
    EXPECT_EQ(c.ok, XmlSerializationHelper::DeserializeIntAttribute(WithValue(c.text), std::wstring(L"v"), value))
        << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }
  std::int32_t untouched = 99;
  EXPECT_FALSE(XmlSerializationHelper::DeserializeIntAttribute(pugi::xml_node(), std::wstring(L"v"), untouched));
  EXPECT_EQ(99, untouched);
}

std::string Serialize(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

TEST_F(XmlAttributes, AppendReplacesAnAttributeOfTheSameNameAndPutsItLast) {
  pugi::xml_document out;
  pugi::xml_node e = out.append_child("NamedUser");
  XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(L"Email"), L"first");
  XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(L"Test"), L"False");
  XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(L"Email"), std::wstring(L"sec\u00f6nd\0cut", 10));
  XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(L"p:q"), L"<&\">");
  EXPECT_EQ("<NamedUser Test=\"False\" Email=\"sec\xC3\xB6nd\" p:q=\"&lt;&amp;&quot;>\"/>", Serialize(e));
  std::wstring back;
  EXPECT_TRUE(XmlSerializationHelper::DeserializeStringAttribute(e, std::wstring(L"p:q"), back));
  EXPECT_EQ(L"<&\">", back);
}

// A document read from a file may hold the same attribute twice; setting it
// must leave only the new value, or a later read would see the old one.
TEST_F(XmlAttributes, AppendReplacesEveryEarlierAttributeOfTheSameName) {
  pugi::xml_document in;
  ASSERT_TRUE(in.load_string("<NamedUser Email=\"old\" Test=\"True\" Email=\"older\"/>"));
  pugi::xml_node e = in.document_element();
  XmlSerializationHelper::AppendValueAttribute(in, e, std::wstring(L"Email"), L"new");
  EXPECT_EQ("<NamedUser Test=\"True\" Email=\"new\"/>", Serialize(e));
  std::wstring back;
  EXPECT_TRUE(XmlSerializationHelper::DeserializeStringAttribute(e, std::wstring(L"Email"), back));
  EXPECT_EQ(L"new", back);
}

// No XML name holds a null character, so a name with one matches nothing
// (not the attribute named by its part before the null).
TEST_F(XmlAttributes, NameWithANullCharacterMatchesNoAttribute) {
  const std::wstring name(L"Email\0x", 7);
  std::wstring text = L"untouched";
  bool flag = true;
  std::int32_t number = 99;
  EXPECT_FALSE(XmlSerializationHelper::DeserializeStringAttribute(node, name, text));
  EXPECT_EQ(L"untouched", text);
  EXPECT_FALSE(XmlSerializationHelper::DeserializeBoolAttribute(node, std::wstring(L"ns:Test\0", 8), flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(XmlSerializationHelper::DeserializeIntAttribute(WithValue("5"), std::wstring(L"v\0", 2), number));
  EXPECT_EQ(99, number);
}

TEST_F(XmlAttributes, AppendRejectsWhatTheXmlModelRejects) {
  pugi::xml_document out;
  pugi::xml_node e = out.append_child("e");
  for (const wchar_t* bad : {L"", L"1abc", L"a b", L"a:b:c", L":a", L"a:", L"a<b"}) {
    EXPECT_THROW(XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(bad), L"v"), std::invalid_argument)
        << static_cast<int>(std::wstring(bad).size());
  }
  EXPECT_THROW(XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(L"a\0b", 3), L"v"),
               std::invalid_argument);
  EXPECT_THROW(XmlSerializationHelper::AppendValueAttribute(out, e, std::nullopt, L"v"), std::invalid_argument);
  EXPECT_THROW(XmlSerializationHelper::AppendValueAttribute(out, pugi::xml_node(), std::wstring(L"a"), L"v"),
               std::invalid_argument);
  EXPECT_THROW(XmlSerializationHelper::AppendValueAttribute(out, node, std::wstring(L"a"), L"v"), std::invalid_argument);
  EXPECT_FALSE(e.first_attribute());
  XmlSerializationHelper::AppendValueAttribute(out, e, std::wstring(L"_\u00e9t\u00e9-1.x"), L"ok");
  EXPECT_TRUE(e.first_attribute());
}

}  // namespace
