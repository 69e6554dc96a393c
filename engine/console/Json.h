// The few JSON bits the console writes: one object per result line. Strings are escaped and
// kept valid UTF-8 (a stray byte becomes U+FFFD), numbers print in their shortest exact form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "text" with quotes, escaped for JSON.
std::string JsonQuote(std::string_view text);
// A number as JSON; NaN and infinities (which JSON lacks) print as the strings "nan", "inf", "-inf".
std::string JsonNumber(double value);
// Shortest decimal that reads back as the same float, as a double ("0.1f" gives 0.1).
double TidyFloat(float value);

class JsonWriter {
 public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text) { return Raw(JsonQuote(text)); }
  JsonWriter& Number(double value) { return Raw(JsonNumber(value)); }
  JsonWriter& Bool(bool value) { return Raw(value ? "true" : "false"); }
  JsonWriter& Null() { return Raw("null"); }
  // An already formed JSON value.
  JsonWriter& Raw(std::string_view json);

  const std::string& str() const { return out_; }

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  void Separate();

  std::string out_;
  std::vector<bool> hasItems_;  // per open bracket
  bool afterKey_ = false;
};

}  // namespace engine
