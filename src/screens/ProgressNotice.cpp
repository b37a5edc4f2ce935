#include "screens/ProgressNotice.h"

#include "engine/Text.h"
#include "progress/GameData.h"
#include "screens/PopupOpener.h"

void ProgressNotice::Update() {
  GameData* data = GameData::instance;
  // Asked every frame, for a save may fail at any moment; nothing to say costs one look.
  if (!data || !data->HasProgressNotice() || !opener) return;
  auto* popup = dynamic_cast<UIProgressNoticePopup*>(opener->OpenPopup());
  if (!popup) return;  // no template or no canvas: the notice waits for a screen that has both
  if (popup->message) popup->message->text = data->TakeProgressNotice();
}
