#pragma once
// Makes "IDCard" and "CreatActor" nameable in scene files; call once at start-up, before the first scene
// load (calling again is harmless). Field names are the members' own:
//
//   IDCard      nameText, childMode, slotParentTrans, subjectSps, subjects
//   CreatActor  idCard, setNameObject, setWenliObject, audio, selectChild, notselectChild, childModeToggle,
//               tog_Subjects, nameField, randomName, anim, randomButton, confirmNameButton,
//               confirmSubjectButton

namespace varunel {

void RegisterProfileComponents();

}  // namespace varunel
