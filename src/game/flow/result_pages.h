#pragma once
// The pages after a run: each sits in its container, with its controller on the child "MainCamera".
namespace engine {
class Object;
}

namespace trombel {

// Shows page, hides from and starts the page's controller with CallStart.
void OpenResultPage(engine::Object* page, engine::Object* from);
// After the score: the mystery-box page when boxes were collected, else the results.
void OpenPageAfterScore(engine::Object* from);

}  // namespace trombel
