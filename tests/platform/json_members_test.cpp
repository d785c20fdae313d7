// Picking wanted members by name gives the same on a document as while a
// file is read: the first member of each name, in any order; the members of
// the first nested member of its name only when that is an object.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/padded_bytes.h"
#include "platform/json/json_array_reader.h"
#include "platform/json/json_document.h"
#include "platform/json/json_members.h"

namespace {

using platform::json::Item;
using platform::json::Kind;
using platform::json::PickedMembers;

constexpr std::string_view kNames[] = {"id", "name", "info"};
constexpr std::string_view kNested[] = {"genre", "text1", "text2"};
constexpr platform::json::MemberNames kWanted{kNames, 2, kNested};

// What was picked, as "name=text" for each member found ("info" shown by
// kind), and "info.genre=..." for the nested ones.
std::string Describe(const PickedMembers& picked) {
  std::string out;
  const auto add = [&out](std::string_view name, const Item* item) {
    if (!item) return;
    out += std::string(name) + "=";
    out += item->kind == Kind::Object ? "{}" : item->kind == Kind::Null ? "null" : std::string(item->text);
    out += ' ';
  };
  for (std::size_t k = 0; k < std::size(kNames); ++k) add(kNames[k], picked.Member(k));
  for (std::size_t k = 0; k < std::size(kNested); ++k) {
    add("info." + std::string(kNested[k]), picked.NestedMember(k));
  }
  return out;
}

// The picks of each element, while the file is read.
struct Recorder : platform::json::ArrayPickVisitor {
  std::vector<std::string> picks;
  bool Element(std::size_t, const Item&, const PickedMembers& members) override {
    picks.push_back(Describe(members));
    return true;
  }
};

TEST(JsonMembers, TheFirstOfEachNameIsPickedTheSameFromADocumentAndWhileReading) {
  struct Case {
    std::string object;
    std::string picked;
  };
  const Case cases[] = {
      {R"({"name":"a","id":7})", "id=7 name=a "},
      {R"({"id":1,"id":2,"name":"x","name":"y"})", "id=1 name=x "},
      {R"({"info":{"text2":"b","genre":"g","text1":"a"}})", "info={} info.genre=g info.text1=a info.text2=b "},
      {R"({"info":{"genre":"first","genre":"second"}})", "info={} info.genre=first "},
      {R"({"info":"text","info":{"genre":"later"}})", "info=text "},
      {R"({"info":{"genre":"a"},"info":{"text1":"b"}})", "info={} info.genre=a "},
      {R"({"info":{"info":{"genre":"deep"}},"genre":"outer"})", "info={} "},
      {R"({"na\u006de":"escaped","other":1,"Name":"case"})", "name=escaped "},
      {R"({"id":null,"name":true})", "id=null name= "},
      {R"({})", ""},
  };
  for (const Case& c : cases) {
    const auto document = platform::json::Parse(c.object);
    ASSERT_TRUE(document) << c.object;
    PickedMembers picked(kWanted);
    platform::json::Pick(document->root(), picked);
    EXPECT_EQ(Describe(picked), c.picked) << "document: " << c.object;

    Recorder recorder;
    const auto read = platform::json::ReadArray(
        platform::PaddedBytes::Copy("[" + c.object + "," + c.object + "]"), kWanted, recorder);
    ASSERT_TRUE(read.valid) << c.object;
    EXPECT_EQ(read.size, 2u);
    ASSERT_EQ(recorder.picks.size(), 2u) << c.object;
    EXPECT_EQ(recorder.picks[0], c.picked) << "read: " << c.object;
    EXPECT_EQ(recorder.picks[1], c.picked) << "read, second element: " << c.object;
  }
}

}  // namespace
