#include "foundation/XmlHandler.h"

#include "platform/Threads.h"

void XmlHandlerBuddy::LoadXML(IXMLData* pData) {
  if (pData) pData->LoadXML();
}

void XmlHandlerBuddy::SaveXML(IXMLData* pData) {
  if (pData) pData->SaveXML();
}

XmlHandlerCs::XmlHandlerCs(IXMLData* pData, Mode mode) : m_pData(pData) {
  void (XmlHandlerCs::*body)() = nullptr;
  switch (mode) {
    case Mode::Load:
      body = &XmlHandlerCs::LoadXML;
      break;
    case Mode::Save:
      body = &XmlHandlerCs::SaveXML;
      break;
  }
  if (!body) return;
  tbx::platform::RunOnApartmentThread([this, body] { (this->*body)(); });
}

void XmlHandlerCs::LoadXML() { XmlHandlerBuddy::LoadXML(m_pData); }

void XmlHandlerCs::SaveXML() { XmlHandlerBuddy::SaveXML(m_pData); }
