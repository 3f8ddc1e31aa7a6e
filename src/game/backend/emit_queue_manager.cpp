/*
 * Sends queued backend events one after another and deletes the finished ones in a separate step.
 * `Insert` stores an element and starts `SendRun`, which walks over a copy of the queue. An answer
 * only puts the element's timestamp on a list of marks; `Compact` later takes the marked elements
 * out and empties the list. Both the queue and the marks live in `ExternalDatabase`.
 */
#include "game/backend/emit_queue_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "engine/base/clock.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "game/backend/api.h"
#include "game/data/database.h"

namespace zt {

namespace {

/// Queues at least this long (workshop reports carry every car record) are compacted on a worker.
constexpr size_t kWorkerFrom = 256 * 1024;

bool MarkedForDeletion(int64_t timestamp) {
  const std::vector<int64_t> marked = ExternalDatabase::Instance().elemsToDelete();
  return std::ranges::find(marked, timestamp) != marked.end();
}

// Marking a timestamp twice does no harm, for the marks are searched and not counted.
void MarkForDeletion(int64_t timestamp) {
  std::vector<int64_t> marked = ExternalDatabase::Instance().elemsToDelete();
  marked.push_back(timestamp);
  ExternalDatabase::Instance().SetElemsToDelete(marked);
}

// A bad record ends in an exception, which `SendRun` catches and answers by marking the element.
template <class T>
T ReadRecord(const std::string& json) {
  const std::optional<Json> parsed = Json::TryParse(json);
  if (!parsed) throw JsonError("the queued record does not parse");
  return FromJson<T>(*parsed);
}

}  // namespace

const std::map<EmitType, EmitQueueManager::Sender>& EmitQueueManager::RequestMethodPair() {
  static const std::map<EmitType, Sender> senders = {
      {EmitType::Workshop,
       [](const std::string& json) {
         return API::EmitCarCustomizationInfo(ReadRecord<WorkshopSaveStacktraceRequest>(json));
       }},
      {EmitType::DatabaseBackupRequest,
       [](const std::string& json) { return API::EmitDataBackup(ReadRecord<DataBackupRequest>(json)); }},
  };
  return senders;
}

// The timestamp is the key, so an element whose time is already taken is not stored. Storing comes
// before sending, since `SendRun` reads the queue from the store. A send is asked for in either
// case, which gives elements left from earlier another chance.
void EmitQueueManager::Insert(const EmitQueueElement& element) {
  ExternalDatabase::EmitQueue queue = dataToEmit();
  if (!queue.contains(element.Timestamp)) {
    queue[element.Timestamp] = element;
    SetDataToEmit(queue);
  }
  if (const Ref<EmitQueueManager> manager = Instance()) {
    try {
      manager->StartSendingEmits();
    } catch (const std::exception&) {
      // A run that cannot start now waits for the next insert.
    }
  }
}

// Whole seconds count: 9.9 is cut to 9 and is recent, 10.0 is not. The absolute value keeps a
// clock that was set back from blocking the queue: a last time one hour ahead gives 3600, which is
// not recent.
bool EmitQueueManager::SentRecently() const {
  if (_lastEmitTime.ticks == 0) return false;
  const double seconds = std::trunc(std::abs((Clock::UtcNow() - _lastEmitTime).TotalSeconds()));
  return seconds < 10;
}

// While a run sends every two seconds, the last time stays recent, and no second run starts beside
// it. With no run active one is started even within the ten seconds, but `SendRun` then ends at
// once.
void EmitQueueManager::StartSendingEmits() {
  if (_lastEmitTime.ticks == 0 || !SentRecently() || !_emitterRunning) StartRoutine(SendRun(), "SendRun");
}

void EmitQueueManager::DeleteThisElem(int64_t timestamp) { MarkForDeletion(timestamp); }

Routine EmitQueueManager::SendRun() {
  // Leaves before the flag is set, so a run that does nothing cannot leave it standing.
  if (SentRecently()) co_return;
  _emitterRunning = true;
  // The loop suspends between elements and `Insert` may change the queue meanwhile, so it walks
  // over a copy. What is added during the run waits for another one.
  const ExternalDatabase::EmitQueue copy = dataToEmit();
  stop_ = false;
  for (const auto& [timestamp, element] : copy) {
    if (stop_) {
      _emitterRunning = false;
      break;
    }
    if (MarkedForDeletion(timestamp)) continue;
    _emitterRunning = true;
    const auto sender = RequestMethodPair().find(static_cast<EmitType>(element.Type));
    if (sender == RequestMethodPair().end()) {
      DeleteThisElem(timestamp);
      continue;
    }
    if (!API::Socket()) {
      stop_ = true;  // Left queued for a later run.
    } else {
      try {
        // The answer may come after this routine has ended, so the handler owns the key instead of
        // referring into `copy`.
        const int64_t key = timestamp;
        bool* stop = &stop_;
        sender->second(element.DataToEmit.Dump(Nulls::Omit))
            .Then([key](const Response& answer) {
              if (answer.Success() || answer.description == "missing_information") MarkForDeletion(key);
            })
            .Catch(Ref<const Tracked>(this), [stop](const std::exception_ptr&) {
              // Refused because no socket is open: stop and keep the element for a later run.
              *stop = true;
            });
      } catch (const std::exception& failure) {
        Log::Error("[EmitQueue] A queued element cannot be sent: {}", failure.what());
        stop_ = true;
        // Marked so that a broken element is skipped from now on; those after it wait for the next
        // run.
        DeleteThisElem(timestamp);
      }
    }
    _lastEmitTime = Clock::UtcNow();
    // The pause also gives an answer or a refusal time to arrive before `stop_` is looked at
    // again.
    co_await Seconds(2);
  }
  _emitterRunning = false;
  Database::Instance().Save(false);
  co_await DeletionRoutine();
}

Routine EmitQueueManager::DeletionRoutine() {
  co_await NextFrame();
  co_await Compact(Prefs::GetString("emitQueue"));
}

void EmitQueueManager::DeletionAsync(const std::string& jsonString) { StartRoutine(Compact(jsonString), "Compact"); }

// Takes the text by value, because the routine goes on after its caller has returned. For example,
// the text holds 100 and 200, 200 is marked, and 300 was inserted later: `seen` is 100 and 200,
// `kept` is 100, and the last loop adds 300, so 100 and 300 are stored.
Routine EmitQueueManager::Compact(std::string jsonString) {
  struct Compacted {
    ExternalDatabase::EmitQueue kept;  ///< The text's queue without the marked elements.
    std::vector<int64_t> seen;         ///< Every timestamp the text held.
  };
  const std::vector<int64_t> marked = ExternalDatabase::Instance().elemsToDelete();
  // Captures nothing and works on its arguments alone, so the worker never touches the stores.
  const auto compact = [](const std::string& jsonString, const std::vector<int64_t>& marked) {
    Compacted result;
    const std::optional<Json> parsed = Json::TryParse(jsonString);
    if (!parsed || !parsed->IsObject()) return result;
    try {
      for (auto& [timestamp, element] : FromJson<ExternalDatabase::EmitQueue>(*parsed)) {
        result.seen.push_back(timestamp);
        if (std::ranges::find(marked, timestamp) == marked.end()) result.kept[timestamp] = element;
      }
    } catch (const JsonError&) {
      // Throws away a half-read result. With `seen` empty, the whole present queue is carried over
      // below.
      result = {};
    }
    return result;
  };
  Compacted compacted;
  if (jsonString.size() < kWorkerFrom) {
    compacted = compact(jsonString, marked);  // A small queue is quicker here than a thread's start.
  } else {
    std::future<Compacted> work = std::async(std::launch::async, compact, jsonString, marked);
    co_await Until([&work] { return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    compacted = work.get();
  }
  // Elements inserted after the text was taken stay in the queue.
  for (const auto& [timestamp, element] : dataToEmit()) {
    if (std::ranges::find(compacted.seen, timestamp) == compacted.seen.end()) compacted.kept[timestamp] = element;
  }
  SetDataToEmit(compacted.kept);
  ExternalDatabase::Instance().SetElemsToDelete({});
}

Routine EmitQueueManager::StartupPurge() {
  co_await Seconds(1);
  if (Prefs::GetString("emitQueue").size() > 2) SetDataToEmit({});
}

void EmitQueueManager::OnStart() {
  StartRoutine(DeletionRoutine(), "Deletion");
  StartRoutine(StartupPurge(), "Purge");
}

// The argument is ignored, so either value starts the same pass.
void EmitQueueManager::OnApplicationPause(bool /*paused*/) { StartRoutine(DeletionRoutine(), "Deletion"); }

}  // namespace zt
