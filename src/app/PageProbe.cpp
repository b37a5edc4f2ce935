/*
 * Answers a text question about the running game with JSON: "state" for the screen and the board's
 * figures, "where NAME" for an object's centre, "moves" for the legal swaps. Positions are screen
 * pixels, so the asker can send pointer events straight to them.
 */
#include "app/PageProbe.h"

#include <nlohmann/json.hpp>

#include "app/HeadlessPlayer.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/EnumNames.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "match/LegalMoves.h"
#include "progress/GameData.h"

namespace {

nlohmann::json Point(engine::Vec2 at) { return nlohmann::json::array({at.x, at.y}); }

}  // namespace

std::string AnswerPage(const std::string& question) {
  // Stays JSON null for an unknown question, or for an object that is not found or has no
  // UIElement.
  nlohmann::json answer;
  if (question == "state") {
    answer["screen"] = engine::Engine::Get().activeScreenName();
    answer["size"] = Point(engine::Engine::Get().backend().ScreenSize());
    // A field is left out while the object it comes from does not exist.
    if (Configure::instance) answer["lives"] = Configure::instance->life;
    if (GameData::instance) answer["opened"] = GameData::instance->GetOpendedLevel();
    if (const Board* board = Board::Instance) {
      answer["score"] = board->score;
      answer["moves"] = board->moveLeft;
      answer["state"] = std::string(NameOf(board->state));
    }
  } else if (question.rfind("where ", 0) == 0) {
    const engine::GameObject* object = engine::Engine::Get().Find(question.substr(6));
    const engine::UIElement* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
    if (element) {
      const engine::Rect rect = element->ScreenRect();
      answer = Point({rect.x + rect.w / 2, rect.y + rect.h / 2});
    }
  } else if (question == "moves") {
    answer = nlohmann::json::array();
    if (const Board* board = Board::Instance) {
      for (const SwapMove& move : LegalMoves(*board)) {
        int i = move.i, j = move.j;
        StepCell(move.direction, i, j);
        // Each move is a pair of points, where the drag starts and where it ends.
        answer.push_back({Point(HeadlessPlayer::CellOnScreen(move.i, move.j)), Point(HeadlessPlayer::CellOnScreen(i, j))});
      }
    }
  }
  return answer.dump();
}
