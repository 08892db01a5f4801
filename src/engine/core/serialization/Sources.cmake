# Sources the serialization folder adds to engine_core: the type registry,
# content loading (scenes, prefabs, data assets), Instantiate, callback lists,
# the scene manager and the application paths.
set(_serialization_dir "${CMAKE_CURRENT_LIST_DIR}")
set(_core_dir "${CMAKE_CURRENT_LIST_DIR}/..")
set(ENGINE_CORE_SERIALIZATION_SOURCES
  "${_serialization_dir}/AssetDatabase.cpp"
  "${_serialization_dir}/ContentFile.cpp"
  "${_serialization_dir}/CoreTypes.cpp"
  "${_serialization_dir}/FieldCodec.cpp"
  "${_serialization_dir}/Instantiate.cpp"
  "${_serialization_dir}/JsonText.cpp"
  "${_serialization_dir}/LoadContext.cpp"
  "${_serialization_dir}/PrefabLibrary.cpp"
  "${_serialization_dir}/SceneBuilder.cpp"
  "${_serialization_dir}/TypeInfo.cpp"
  "${_serialization_dir}/TypeRegistry.cpp"
  "${_core_dir}/AppPaths.cpp"
  "${_core_dir}/Application.cpp"
  "${_core_dir}/Event.cpp"
  "${_core_dir}/SceneManager.cpp"
)
