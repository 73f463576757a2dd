#pragma once
// Scene names of the catching game: "MiniGameManager" (the game manager's fields and startPanel),
// "MiniGameStart", "CatchLevel" (a level object with answerPrefab, questionText and its pace) and
// "CatchBasket"; also the mini-game runtime's and the 2D contacts' own names.

namespace varunel {

void RegisterCatchGameComponents();

}  // namespace varunel
