/*
 * Describes two plain structs to the serializer through a static Fields() tuple that pairs each
 * stored name with a member pointer. FuzzRecord holds FuzzInner both directly and in a vector, so
 * nested objects are covered in both positions. The fuzz targets compare records by their written
 * JSON, so a member left out of Fields() would not be compared at all.
 */
#pragma once
// A record with a member of every kind the record JSON and the save file hold,
// for the persistence fuzz targets.

#include "engine/persistence/MathJson.h"
#include "engine/persistence/RecordField.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

struct FuzzInner {
  int count = 0;
  std::string label;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("count", &FuzzInner::count), engine::Field("label", &FuzzInner::label)};
  }
};

struct FuzzRecord {
  bool flag = false;
  int number = 0;
  // Can hold integers a double cannot, such as 9007199254740993 (2^53 + 1), so a detour through
  // double would lose digits.
  int64_t big = 0;
  uint32_t unsignedNumber = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string text;
  std::vector<int> list;
  std::vector<FuzzInner> inners;
  std::map<std::string, float> table;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Color colour;
  FuzzInner inner;

  static constexpr auto Fields() {
    return std::tuple{
        engine::Field("flag", &FuzzRecord::flag),         engine::Field("number", &FuzzRecord::number),
        engine::Field("big", &FuzzRecord::big),           engine::Field("unsignedNumber", &FuzzRecord::unsignedNumber),
        engine::Field("ratio", &FuzzRecord::ratio),       engine::Field("precise", &FuzzRecord::precise),
        engine::Field("text", &FuzzRecord::text),         engine::Field("list", &FuzzRecord::list),
        engine::Field("inners", &FuzzRecord::inners),     engine::Field("table", &FuzzRecord::table),
        engine::Field("position", &FuzzRecord::position), engine::Field("rotation", &FuzzRecord::rotation),
        engine::Field("colour", &FuzzRecord::colour),     engine::Field("inner", &FuzzRecord::inner)};
  }
};

}  // namespace fuzz
