// The XML load/save runner. An object that keeps its state in an XML file
// implements IXMLData; XmlHandlerCs runs one load or one save of it on a
// new thread of its own (a single-threaded COM apartment on Windows, as
// the XML and shell services it may use expect) and returns when that
// thread has finished. Every load or save gets a fresh thread; two callers
// on different threads may run two of them at once, the runner does not
// serialise them.
//
// LoadXML and SaveXML report failure through their result and should let
// no exception escape. One that does escape is not lost on the worker
// thread: it is rethrown to the caller of XmlHandlerCs once the worker has
// ended.
#pragma once

#include <cstdint>

class IXMLData {
 public:
  // Whether the object's state was loaded / saved.
  virtual bool LoadXML() = 0;
  virtual bool SaveXML() = 0;

 protected:
  IXMLData() = default;
  // Objects are not destroyed through the interface.
  ~IXMLData() = default;
};

class XmlHandlerBuddy {
 public:
  XmlHandlerBuddy() = delete;
  // Call the object's LoadXML / SaveXML; a null pointer does nothing. The
  // object's result is not passed on.
  static void LoadXML(IXMLData* pData);
  static void SaveXML(IXMLData* pData);
};

class XmlHandlerCs {
 public:
  enum class Mode : std::int32_t {
    Load = 0,
    Save = 1,
  };

  // Does the whole job: runs the load or save of `pData` (null allowed: the
  // thread then does nothing) on a new apartment thread and waits for it.
  // A mode other than Load or Save starts no thread and returns at once.
  XmlHandlerCs(IXMLData* pData, Mode mode);

 private:
  void LoadXML();
  void SaveXML();

  IXMLData* m_pData;
};
