/*
 * Turns a result into a picture file by running a second, short-lived engine. Render creates the
 * offscreen backend, builds the card scene in that engine's world, finds the ResultCard among the
 * scene roots, has Fill copy the data into it, steps two frames and captures the picture. Each
 * stage needs the one before it, and a failure at the backend, scene, card or capture returns
 * false.
 */
#include "results/ResultCard.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "results/ResultsText.h"

namespace varunel {

void ResultCard::Fill(const ResultCardData& data) {
    if (Text* t = addressee.Get()) t->text = data.addressee;
    if (Text* t = total.Get()) t->text = ResultsText::Format("results_cardTotal", std::to_string(data.total));
    if (Text* t = daxue.Get()) t->text = ResultsText::ShownName(data.daxue);
    if (Text* t = zhuanye.Get()) t->text = ResultsText::Format("results_letterMajor", ResultsText::ShownName(data.zhuanye));
    if (Text* t = date.Get()) t->text = data.date;
    // Bounded by both lists: a scene with four labels shows the first four subjects, and a seventh
    // label would keep its scene text.
    for (std::size_t i = 0; i < subjectLabels.size() && i < data.subjects.size(); ++i) {
        if (Text* t = subjectLabels[i].Get()) t->text = data.subjects[i];
    }
    // The chart gets its own copy of the scores in a shared vector, so nothing in it points back
    // into data.
    if (RadarMap* chart = radarMap.Get())
        chart->SetData(std::make_shared<std::vector<float>>(data.scores.begin(), data.scores.end()), false);
}

bool ResultCard::Render(const ResultCardData& data, const std::filesystem::path& file) {
    auto backend = std::make_unique<OffscreenBackend>(Vector2Int{width, height});
    if (!backend->ok()) {
        Log::Error("ResultCard: no offscreen surface to draw " + file.string());
        return false;
    }
    Engine engine(std::move(backend));
    engine.GetSystem<Canvas>();
    const SceneLoadResult built = SceneLoader::BuildScene(engine.world(), scenePath);
    if (!built) {
        Log::Error("ResultCard: " + built.error);
        return false;
    }
    ResultCard* card = nullptr;
    for (GameObject* root : built.roots) {
        // Only the root objects themselves are asked, so a ResultCard placed on a child is not
        // found.
        if ((card = root->GetComponent<ResultCard>()) != nullptr) break;
    }
    if (card == nullptr) {
        Log::Error(std::string("ResultCard: ") + scenePath + " has no ResultCard at its top level");
        return false;
    }
    card->Fill(data);
    // Two frames: the first lays the texts out, the second draws them settled.
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    if (!engine.backend().CaptureScreenshot(file.string())) return false;
    return true;
}

}  // namespace varunel
