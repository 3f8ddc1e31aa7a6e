#include "tools/game_bench.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/game.h"
#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/failure.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/render/bare_limit.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/levels/start_point_script.h"
#include "game/ui/settings/first_start_quality.h"
#include "tools/script.h"
#include "tools/script_player.h"
#include "tools/temporary_folder.h"

namespace zt {

namespace {

using Wall = std::chrono::steady_clock;

double SecondsSince(Wall::time_point start) { return std::chrono::duration<double>(Wall::now() - start).count(); }

/// Runs the lines of a script through the game; the frames are not drawn.
void Play(ScriptPlayer& player, const char* script) { player.Run(ParseScript(script)); }

struct Drive {
  double fps = 0;
  double p99OverMedian = 0;
  double mainCpuMs = 0;  ///< Per frame, on the game's own thread.
  double allCpuMs = 0;   ///< Per frame, on all the process's threads, the rasteriser's included.
  int triangles = 0;     ///< Drawn a frame, on the mean, those into the shadow map left out.
  int drawCalls = 0;
  double bareFps = 0;       ///< The rasteriser's limit for as many triangles in as many draws, at this quality.
  double plainBareFps = 0;  ///< The same with none of the quality's work: no shadows, smoothing or scale.

  double ShareOfBare() const { return bareFps > 0 ? fps / bareFps : 0; }
};

/// Processor seconds used so far by one thread or by the whole process.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Processor seconds that the calling thread has used, to the microsecond, where `getrusage` counts in ticks.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // Kilobytes on this system.
}

/// Where each measured frame's time goes, one line a frame, when ZENTARO_BENCH_FRAMES names a file.
FILE* FrameLog() {
  static FILE* log = [] {
    const char* path = std::getenv("ZENTARO_BENCH_FRAMES");
    return path ? std::fopen(path, "w") : nullptr;
  }();
  return log;
}

/// Frames of the drive at the quality that the level was started at, shown as a window shows them. A frame's time runs from one frame's return to
/// the next, so it counts the rasteriser's work on the frame before, never a wait that a shown window does not make.
Drive DriveAt(Engine& engine, Window& window, int quality, int frames) {
  for (int i = 0; i < 10; ++i) {  // Settle the new quality's materials and shadows.
    const auto before = Wall::now();
    engine.Frame(1.0 / 60);
    window.Present();
    if (FILE* log = FrameLog()) {
      std::fprintf(log, "quality %d settling frame %d: %.2f ms\n", quality, i, SecondsSince(before) * 1000);
    }
  }
  std::vector<double> times;
  double triangles = 0, drawCalls = 0;
  const double mainBefore = CpuSeconds(RUSAGE_THREAD), allBefore = CpuSeconds(RUSAGE_SELF);
  const auto start = Wall::now();
  auto last = start;
  for (int i = 0; i < frames; ++i) {
    engine.Frame(1.0 / 60);
    const auto updated = Wall::now();
    const double cpuBeforePresent = ThreadCpuSeconds();
    window.Present();
    const auto now = Wall::now();
    times.push_back(std::chrono::duration<double>(now - last).count());
    const Graphics::Statistics drawn = Graphics::LastFrame();
    // The bare street draws the view's own surfaces once, as plain programs; the lamps' pass is lamps' work.
    triangles += drawn.triangles - drawn.shadowTriangles - drawn.lampTriangles;
    drawCalls += drawn.drawCalls - drawn.shadowDrawCalls - drawn.lampDrawCalls;
    if (FILE* log = FrameLog()) {
      // What the game's thread did not spend drawing in `Present` it waited for the rasteriser.
      const double presentMs = std::chrono::duration<double>(now - updated).count() * 1000;
      const double drawingMs = (ThreadCpuSeconds() - cpuBeforePresent) * 1000;
      std::fprintf(log,
                   "quality %d frame %d: %.2f ms; update %.2f ms, present %.2f ms of which %.2f waiting; %d draws, %d "
                   "triangles, %d programs built, %d pictures drawn into, %d shown from now on; peak %.0f MB\n",
                   quality, i, times.back() * 1000, std::chrono::duration<double>(updated - last).count() * 1000,
                   presentMs, std::max(0.0, presentMs - drawingMs), drawn.drawCalls, drawn.triangles,
                   drawn.programsBuilt, drawn.picturesDrawn, drawn.picturesShown, PeakRssMegabytes());
    }
    last = now;
  }
  const double total = SecondsSince(start);
  const double mainCpuMs = (CpuSeconds(RUSAGE_THREAD) - mainBefore) * 1000 / frames;
  const double allCpuMs = (CpuSeconds(RUSAGE_SELF) - allBefore) * 1000 / frames;
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  return {frames / total, p99 / median, mainCpuMs, allCpuMs, int(triangles / frames), int(drawCalls / frames)};
}


/// The memory the process holds now.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Reloads {
  int done = 0;
  double firstMb = 0;  ///< Resident after the first load.
  double tenthMb = 0;
  double lastMb = 0;
  double slowestS = 0;  ///< Of one load, with its loading screen.
};

/// The level started again `count` times in a row by its own restart, each up to its start point.
Reloads ReloadLevel(Engine& engine, int count) {
  Reloads result;
  for (int i = 0; i < count; ++i) {
    Ref<LevelLoader> loader = LevelLoader::Instance();
    if (!loader) break;
    const Ref<StartPointScript> before = FindComponent<StartPointScript>();
    const auto start = Wall::now();
    loader->Restart();
    bool started = false;
    for (int frame = 0; frame < 1200 && !started; ++frame) {
      engine.Frame(1.0 / 60);
      const Ref<StartPointScript> now = FindComponent<StartPointScript>();
      started = now && now != before && now->bus;
    }
    if (!started) break;
    engine.Frame(1.0 / 60);
    result.slowestS = std::max(result.slowestS, SecondsSince(start));
    ++result.done;
    const double resident = ResidentMegabytes();
    if (result.done == 1) result.firstMb = resident;
    if (result.done == 10) result.tenthMb = resident;
    result.lastMb = resident;
  }
  return result;
}

/// Stores a quality as the options of the main menu do; a level applies it as it starts, its traffic and people too.
void PickQuality(int quality) { Database::Instance().SetQualityLevel(quality); }

/// The level started again at a quality picked as a player picks it, then driven with the throttle held for
/// `leadInFrames` not drawn: each quality's drive sees the scene of a level started at it, whatever was picked before.
bool StartAgainAt(Engine& engine, ScriptPlayer& player, int quality, int leadInFrames) {
  Play(player, "key-up w\n");
  PickQuality(quality);
  if (ReloadLevel(engine, 1).done != 1) return false;
  Play(player, "wait 3\nkey-down w\n");
  for (int i = 0; i < leadInFrames; ++i) engine.Frame(1.0 / 60);
  return true;
}

constexpr const char* kMenu = "0-ASIL MENU";

/// A start of the game, from its first scene up to the main menu.
struct StartTimes {
  double toMenuS = 0;
  double measuringS = 0;  ///< Of it, the first start's measurement of the machine, with its city's build.
  bool reached = false;
};

/// Runs the frames of a start that `OpenFirstScene` began, up to the main menu, within a minute of game time.
StartTimes RunToTheMenu(Engine& engine, Wall::time_point start) {
  StartTimes times;
  std::optional<Wall::time_point> measuring;
  for (int frame = 0; frame < 3600 && !times.reached; ++frame) {
    const auto before = Wall::now();
    engine.Frame(1.0 / 60);
    const bool probing = Scenes::IsLoaded(FirstStartQuality::kSceneName);
    if (probing && !measuring) measuring = before;
    if (!probing && measuring && times.measuringS == 0) times.measuringS = SecondsSince(*measuring);
    times.reached = Scenes::IsLoaded(kMenu) && !Scenes::IsLoading();
  }
  engine.Frame(1.0 / 60);
  times.toMenuS = SecondsSince(start);
  return times;
}

/// A second start in the data folder that the first left behind, where nothing is measured: up to the main menu.
StartTimes StartAgain(const std::string& folder) {
  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  std::optional<Window> window;
  Engine engine;
  Screen::SetSize(1280, 720);
  window.emplace(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
  const auto start = Wall::now();
  StartTimes times;
  {
    Game game({.dataFolder = folder, .serverPort = 0, .serversOnGameClock = true});
    game.OpenFirstScene();
    times = RunToTheMenu(engine, start);
    engine.Quit();
  }
  return times;
}

/// The game's own figures; `failed` when a failure was caught or a load did not finish.
Json PlayTheGame(const std::string& folder, bool& failed) {
  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  Rng() = Random(1);
  std::optional<Window> window;
  Engine engine;
  Screen::SetSize(1280, 720);
  window.emplace(WindowOptions{.width = 1280, .height = 720, .offscreen = true});

  // The start, up to the main menu. The first start's measurements are kept, to set beside the drives.
  std::vector<std::string> measured;
  const int listening = Log::AddListener([&measured](LogLevel, std::string_view message) {
    if (message.starts_with("The city draws in")) measured.emplace_back(message);
  });
  const auto start = Wall::now();
  Game game({.dataFolder = folder, .serverPort = 0, .serversOnGameClock = true});
  game.OpenFirstScene();
  const StartTimes firstStart = RunToTheMenu(engine, start);
  if (!firstStart.reached) failed = true;
  const double startToMenu = firstStart.toMenuS;
  ScriptPlayer player(engine, [](const std::string&) {});
  // The first start measured the machine behind its loading screen, which the time to the menu includes.
  const int firstQuality = Database::Instance().QualityLevel();
  Log::RemoveListener(listening);
  std::printf("start to the main menu: %.2f s, of which %.2f s the first start's measurement, which chose quality %d\n",
              startToMenu, firstStart.measuringS, firstQuality);
  for (const std::string& line : measured) std::printf("  %s\n", line.c_str());

  // A level from the menu, up to its start point, at Ultra picked in the options as a player picks it.
  PickQuality(5);
  Play(player,
       "until-text \"PLAY AS GUEST\" 20\ntap \"PLAY AS GUEST\"\nwait 2\ntap \"PLAY\"\nwait 0.5\n"
       "tap \"/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa\"\nwait 0.5\n");
  const auto load = Wall::now();
  Play(player, "tap \"1\"\nuntil-scene \"BigCityMeshCombine\" 60\n");
  for (int i = 0; i < 600 && !FindComponent<StartPointScript>(); ++i) engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  const double levelLoad = SecondsSince(load);
  std::printf("level load: %.2f s\n", levelLoad);

  // Driving: the throttle held down the level's street among the city's traffic.
  Play(player, "wait 3\nkey-down w\n");
  // The first drive, as a player first sees it, at Ultra, which builds the most programs: its first drawn frame
  // (which builds the scene's programs behind the loading screen) on its own, then the first ten seconds. On an empty
  // shader cache they must run as the same seconds do on a warm one. The first start's own choice, which follows the
  // machine's load, is driven later.
  const auto firstFrame = Wall::now();
  engine.Frame(1.0 / 60);
  window->Present();
  const double firstFrameS = SecondsSince(firstFrame);
  if (FILE* log = FrameLog()) std::fprintf(log, "first drawn frame: %.2f s; peak %.0f MB\n", firstFrameS, PeakRssMegabytes());
  const auto firstSeconds = Wall::now();
  constexpr int kFirstFrames = 600;
  double firstSlowestMs = 0;  // a program built while driving shows as one long frame
  int firstProgramsBuilt = 0;
  for (int i = 0; i < kFirstFrames; ++i) {
    const auto frame = Wall::now();
    engine.Frame(1.0 / 60);
    window->Present();
    const double ms = SecondsSince(frame) * 1000;
    firstSlowestMs = std::max(firstSlowestMs, ms);
    const Graphics::Statistics drawn = Graphics::LastFrame();
    firstProgramsBuilt += drawn.programsBuilt;
    if (FILE* log = FrameLog()) {
      std::fprintf(log, "first drive frame %d: %.2f ms; %d draws, %d triangles, %d programs built; peak %.0f MB\n", i,
                   ms, drawn.drawCalls, drawn.triangles, drawn.programsBuilt, PeakRssMegabytes());
    }
  }
  const double firstDriveFps = kFirstFrames / SecondsSince(firstSeconds);
  std::printf(
      "the first drive at quality %d: its first frame %.2f s, then %.1f fps over ten seconds, the slowest frame "
      "%.0f ms, %d programs built while driving\n",
      Quality::Level(), firstFrameS, firstDriveFps, firstSlowestMs, firstProgramsBuilt);
  // Each quality against the bare limit for the geometry that it drew.
  // The bare street does what the quality asks of any game's frame (its shadow map, smoothing, filtering and scale).
  const auto report = [](int quality, Drive& drive) {
    drive.bareFps = BareLimit::FramesPerSecond(drive.triangles, drive.drawCalls, 120,
                                               BareLimit::Look::Of(Quality::Preset(quality), Quality::RenderScale()));
    drive.plainBareFps = BareLimit::FramesPerSecond(drive.triangles, drive.drawCalls, 120);
    std::printf(
        "quality %d: %.1f fps, p99/median %.2f; processor time per frame: %.1f ms on the game's thread, %.1f ms in "
        "all; %d triangles in %d draws beside the shadow map's, which alone reach %.1f fps with the quality's work "
        "and %.1f without: %.0f %% of the first\n",
        quality, drive.fps, drive.p99OverMedian, drive.mainCpuMs, drive.allCpuMs, drive.triangles, drive.drawCalls,
        drive.bareFps, drive.plainBareFps, drive.ShareOfBare() * 100);
  };
  // Each drive covers the stretch of the street that it covered when the three followed one another in one level.
  const auto driveAt = [&](int quality, int leadInFrames, int frames) {
    if (!StartAgainAt(engine, player, quality, leadInFrames)) failed = true;
    return DriveAt(engine, *window, quality, frames);
  };
  Drive low = driveAt(0, 0, 240);
  if (const char* shot = std::getenv("ZENTARO_BENCH_PICTURE")) window->Capture().SavePng(shot);
  report(0, low);
  Drive high = driveAt(5, 250, 60);
  if (const char* shot = std::getenv("ZENTARO_BENCH_PICTURE_HIGH")) window->Capture().SavePng(shot);
  report(5, high);
  const Drive chosen = driveAt(firstQuality, 320, 120);
  std::printf("quality %d, the first start's choice: %.1f fps\n", firstQuality, chosen.fps);

  // The same game without drawing.
  const auto simulated = Wall::now();
  constexpr int kFrames = 900;
  for (int i = 0; i < kFrames; ++i) engine.Frame(1.0 / 60);
  const double realtimeFactor = (kFrames / 60.0) / SecondsSince(simulated);
  std::printf("simulation: %.1f times real time\n", realtimeFactor);
  const double peak = PeakRssMegabytes();

  // Thirty loads of the level in a row: what stays held after each must not grow.
  Play(player, "key-up w\n");
  const Reloads reloads = ReloadLevel(engine, 30);
  std::printf("%d loads in a row: %.0f MB after the first, %.0f after the tenth, %.0f after the last; slowest %.2f s\n",
              reloads.done, reloads.firstMb, reloads.tenthMb, reloads.lastMb, reloads.slowestS);

  failed = failed || Failures::Count() > 0 || reloads.done < 30;
  engine.Quit();
  Json result = Json::Object{{"fps_quality0", low.fps},
                             {"fps_quality5", high.fps},
                             {"first_start_quality", firstQuality},
                             {"fps_first_start_quality", chosen.fps},
                             {"first_drawn_frame_s", firstFrameS},
                             {"fps_first_ten_seconds", firstDriveFps},
                             {"first_ten_seconds_slowest_frame_ms", firstSlowestMs},
                             {"first_ten_seconds_programs_built", firstProgramsBuilt},
                             {"bare_fps_quality0", low.bareFps},
                             {"bare_fps_quality5", high.bareFps},
                             {"plain_bare_fps_quality5", high.plainBareFps},
                             {"share_of_bare_quality0", low.ShareOfBare()},
                             {"share_of_bare_quality5", high.ShareOfBare()},
                             {"frame_p99_over_median", low.p99OverMedian},
                             {"frame_p99_over_median_quality5", high.p99OverMedian},
                             {"realtime_factor", realtimeFactor},
                             {"start_to_menu_s", startToMenu},
                             {"first_start_measuring_s", firstStart.measuringS},
                             {"level_load_s", levelLoad},
                             {"peak_rss_mb", peak},
                             {"reloads", reloads.done},
                             {"reload_rss_growth_mb", reloads.lastMb - reloads.firstMb},
                             {"reload_rss_growth_after_tenth_mb", reloads.lastMb - reloads.tenthMb}};
  return result;
}

}  // namespace

int RunGameBench(const std::function<bool(Json&)>& more) {
  bool failed = false;
  TemporaryFolder folder;
  Json result = PlayTheGame(folder.Path(), failed);
  // The game and its engine are gone; the next start finds the quality chosen and measures nothing.
  const StartTimes second = StartAgain(folder.Path());
  if (!second.reached || second.measuringS > 0) failed = true;
  std::printf("the second start to the main menu: %.2f s\n", second.toMenuS);
  result.Set("second_start_to_menu_s", second.toMenuS);
  // The game's engine and window are gone: the further figures make their own.
  if (more && !more(result)) failed = true;
  std::printf("%s\n", result.Dump().c_str());
  return failed ? 1 : 0;
}

}  // namespace zt
