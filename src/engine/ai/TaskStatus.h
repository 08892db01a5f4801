#pragma once
// The result of a task's run, and the state of a task or tree between runs.

namespace engine {

enum class TaskStatus {
  Inactive,  // never ran, or was stopped
  Running,
  Success,
  Failure,
};

const char* ToString(TaskStatus status);

}  // namespace engine
