#pragma once
// An animator controller: a shared data asset that animators run. Built from
// JSON (format in docs/areas/animation.md); animators copy nothing from it but
// the parameter defaults, so one controller serves any number of animators.
// As an asset file: {"type": "AnimatorController", "fields": {"definition": <that JSON>}}.

#include "engine/animation/AnimatorControllerData.h"
#include "engine/core/Result.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorController;

// The controller, or an error naming the source and the field.
using AnimatorControllerLoadResult = Result<std::unique_ptr<AnimatorController>>;

class AnimatorController : public DataAsset {
 public:
  static void Describe(TypeBuilder<AnimatorController>& type);
  AnimatorController() = default;

  // Warnings (transitions that can never fire) are logged.
  static AnimatorControllerLoadResult LoadFromJson(const std::string& text, const std::string& sourceName);
  // Replaces this controller's contents; on error the controller is left unchanged.
  // Never throws: damaged text (too deep, numbers out of range) is an error.
  bool ParseJson(const std::string& text, const std::string& sourceName, std::string& error,
                 std::vector<std::string>* warnings = nullptr);

  const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayerDefinition>& Layers() const { return layers_; }
  // -1 when absent.
  int FindParameter(int nameHash) const;
  // Rises on every successful parse, so animators can tell the data changed.
  unsigned Revision() const { return revision_; }

  // For controllers built in code (tests, tools): resolves names to indices and
  // checks the result like the loader does.
  bool Build(std::vector<AnimatorControllerParameter> parameters, std::vector<AnimatorLayerDefinition> layers,
             const std::string& sourceName, std::string& error);

 private:
  bool ParseDocument(const nlohmann::json& root, const std::string& sourceName, std::string& error,
                     std::vector<std::string>* warnings);

  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<AnimatorLayerDefinition> layers_;
  unsigned revision_ = 0;
};

}  // namespace engine
