// The peer benchmark's workload in our engine, with the peer's knobs and
// output lines, so the two can be timed side by side (side_by_side.sh).
//
//   bench_physics_peer --bodies=200 --areas=50 --warmup=100 --frames=1000 [--read=triggers|queries]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "physics/PeerScene.h"

namespace {

// Returns the number after the first argument that starts with "--name=", or the fallback if none
// does. The "=" belongs to the prefix, so a longer option name can't match. Text without leading
// digits gives 0, not the fallback.
int IntArg(int argc, char** argv, const char* name, int fallback) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return std::atoi(argv[i] + prefix.size());
  }
  return fallback;
}

// Matches as IntArg does; "--read=" with nothing after it gives an empty string, not the fallback.
std::string StringArg(int argc, char** argv, const char* name, const char* fallback) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  bench::PeerSceneOptions options;
  options.bodies = IntArg(argc, argv, "bodies", 200);
  options.areas = IntArg(argc, argv, "areas", 50);
  // At least one warmup frame is needed because t0 is set when the loop reaches frame == warmup.
  // At least one measured frame keeps samples non-empty for the percentile lookups and the
  // divisions below.
  const int warmup = std::max(1, IntArg(argc, argv, "warmup", 100));
  const int frames = std::max(1, IntArg(argc, argv, "frames", 1000));
  const std::string read = StringArg(argc, argv, "read", "triggers");
  options.read = read == "queries" ? bench::OverlapRead::Queries : bench::OverlapRead::Triggers;

  bench::PeerScene scene(options);
  using Clock = std::chrono::steady_clock;
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(frames));
  Clock::time_point t0;
  Clock::time_point last = Clock::now();
  // With warmup 100 and frames 1000 the loop runs 1100 times: t0 is taken at the end of frame 100,
  // and frames 101 to 1100 each give one sample. The samples therefore add up to the wall time.
  for (int frame = 1; frame <= warmup + frames; ++frame) {
    scene.Frame();
    const Clock::time_point now = Clock::now();
    if (frame == warmup) {
      t0 = now;
      scene.ResetAreaTime();
    } else if (frame > warmup) {
      samples.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    }
    last = now;
  }
  const double wallMs = std::chrono::duration<double, std::milli>(last - t0).count();
  std::sort(samples.begin(), samples.end());
  // Percentiles are picked by index from the sorted list: for 1000 samples p50 is [500], p95 [950]
  // and p99 [990]. The factors are below 1, so the index stays below n.
  const size_t n = samples.size();
  std::printf("FRAMES p50_ms=%.4f p95_ms=%.4f p99_ms=%.4f max_ms=%.4f on_floor=%d/%d mean_y=%.3f\n", samples[n / 2],
              samples[static_cast<size_t>(static_cast<double>(n) * 0.95)],
              samples[static_cast<size_t>(static_cast<double>(n) * 0.99)], samples[n - 1], scene.BodiesOnFloor(),
              options.bodies, scene.MeanBodyHeight());
  // Area time was cleared after the warmup and is divided by frames alone. The overlap total still
  // includes the warmup, so it is divided by warmup + frames.
  std::printf(
      "RESULT engine=ours-%s bodies=%d areas=%d frames=%d wall_ms_per_frame=%.4f area_query_ms=%.4f "
      "overlaps_per_step=%.1f physics_ticks=%d\n",
      read.c_str(), options.bodies, options.areas, frames, wallMs / frames, scene.AreaSeconds() * 1000.0 / frames,
      static_cast<double>(scene.OverlapTotal()) / (warmup + frames), warmup + frames);
  return 0;
}
