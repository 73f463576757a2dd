#pragma once
// Registers the exam paper's scene components: CoutDownUI and ExaminationPanel.

namespace varunel {

void RegisterExamPaperComponents();

}  // namespace varunel
