/*
 * Turns a JSON array into the keys of a RootMotionCurve. Keys are checked and converted in list
 * order into a local vector, which is handed over once the whole array has passed, so a faulty key
 * leaves `out` untouched and its path in `error`. A key must have a time; position and rotation
 * may be missing.
 */
#include "engine/animation/RootMotionCurveJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace engine {

namespace {

bool ReadVector(const nlohmann::json& key, const char* name, const std::string& path, Vector3& out,
                std::string& error) {
  // An absent field is no error: `out` keeps the value the caller gave it.
  if (!key.contains(name)) return true;
  const nlohmann::json& v = key[name];
  bool ok = v.is_array() && v.size() == 3;
  // Testing `ok` first keeps v[i] from being read when v is not an array of three.
  for (size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number() && std::isfinite(v[i].get<double>());
  if (!ok) {
    error = path + "." + name + ": expected [x, y, z] of finite numbers";
    return false;
  }
  out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  return true;
}

}  // namespace

bool ParseRootMotionCurve(const nlohmann::json& node, const std::string& path, RootMotionCurve& out,
                          std::string& error) {
  if (!node.is_array()) {
    error = path + ": expected a list of keys";
    return false;
  }
  std::vector<RootMotionKey> keys;
  for (size_t i = 0; i < node.size(); ++i) {
    const std::string kpath = path + "[" + std::to_string(i) + "]";
    const nlohmann::json& k = node[i];
    if (!k.is_object()) {
      error = kpath + ": expected an object";
      return false;
    }
    RootMotionKey key;
    if (!k.contains("time") || !k["time"].is_number() || !std::isfinite(k["time"].get<double>())) {
      error = kpath + ".time: expected a finite number (required)";
      return false;
    }
    key.time = k["time"].get<float>();
    Vector3 euler;
    if (!ReadVector(k, "position", kpath, key.position, error) || !ReadVector(k, "rotation", kpath, euler, error)) {
      return false;
    }
    key.rotation = Quaternion::Euler(euler);
    // Compared after narrowing to float, and equal times are refused too: 0, 0.5, 0.5 fails at
    // [2].
    if (!keys.empty() && !(key.time > keys.back().time)) {
      error = kpath + ".time: keys must come in ascending time";
      return false;
    }
    keys.push_back(key);
  }
  out.SetKeys(std::move(keys));
  return true;
}

}  // namespace engine
