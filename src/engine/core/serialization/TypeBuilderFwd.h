#pragma once
// Lets a class declare its field table without pulling in the registry:
//
//   static void Describe(engine::TypeBuilder<BoxCollider>& type);  // in the header
//
// and defines it in its own .cpp, which includes TypeBuilder.h.

namespace engine {

template <class T>
class TypeBuilder;

}  // namespace engine
