#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "game/backend/emit_queue_element.h"
#include "game/backend/response.h"
#include "game/core/singleton.h"
#include "game/data/external_database.h"
#include "platform/promise.h"

namespace zt {

class Routine;

/// Keeps the backend events that must arrive in a queue in the preferences, sends them one every two seconds when
/// asked, and removes each once the server has taken it or refused it for good. The only place that sends again.
class EmitQueueManager : public SingletonBehaviour<EmitQueueManager> {
 public:
  using Sender = std::function<Promise<Response>(const std::string& json)>;
  /// The sender of each kind; a kind without one is dropped unsent.
  static const std::map<EmitType, Sender>& RequestMethodPair();

  /// Queues the element under its timestamp (once) and asks the live manager to send.
  static void Insert(const EmitQueueElement& element);

  void StartSendingEmits();
  void DeleteThisElem(int64_t timestamp);
  /// Stores `jsonString`'s queue without the elements marked for deletion, on a worker, then clears the marks.
  void DeletionAsync(const std::string& jsonString);

  static ExternalDatabase::EmitQueue dataToEmit() { return ExternalDatabase::Instance().emitQueue(); }
  static void SetDataToEmit(const ExternalDatabase::EmitQueue& queue) {
    ExternalDatabase::Instance().SetEmitQueue(queue);
  }

  bool IsRunning() const { return _emitterRunning; }

  void OnStart() override;
  void OnApplicationPause(bool paused) override;

 private:
  Routine SendRun();
  Routine DeletionRoutine();
  Routine StartupPurge();
  Routine Compact(std::string jsonString);
  bool SentRecently() const;

  bool _emitterRunning = false;
  bool stop_ = false;
  DateTime _lastEmitTime;  ///< The minimum date until the first element is sent.
};

}  // namespace zt
