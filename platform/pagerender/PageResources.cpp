// The files of the Resources folder a web layout site starts with: the two page stylesheets
// and the store report page, which reads the store's two report files by script.
#include "PageResources.h"

namespace {

const char* const kLocationXsl = R"XSL(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="Common.xsl"/>
  <xsl:template match="LayoutWindow" mode="content">
        <img id="picture" src="{@ImgSrc}" usemap="#locations" alt="{@Name}">
          <xsl:if test="@ImgWidth != ''"><xsl:attribute name="width"><xsl:value-of select="@ImgWidth"/></xsl:attribute></xsl:if>
          <xsl:if test="@ImgHeight != ''"><xsl:attribute name="height"><xsl:value-of select="@ImgHeight"/></xsl:attribute></xsl:if>
        </img>
        <map name="locations" id="locations">
          <xsl:for-each select="Child/CCell[@Coords != '']">
            <area shape="{@Shape}" coords="{@Coords}" alt="{@Name}" title="{@Name}" data-locid="{@LocId}">
              <xsl:if test="@HRef != '#'"><xsl:attribute name="href"><xsl:value-of select="@HRef"/></xsl:attribute></xsl:if>
            </area>
          </xsl:for-each>
        </map>
        <h2><xsl:value-of select="Child/@Type"/></h2>
        <ul class="children">
          <xsl:for-each select="Child/CCell">
            <li>
              <xsl:choose>
                <xsl:when test="@HRef != '#'"><a class="child" href="{@HRef}"><xsl:value-of select="concat(@UserId, ' ', @Name)"/></a></xsl:when>
                <xsl:otherwise><span class="child"><xsl:value-of select="concat(@UserId, ' ', @Name)"/></span></xsl:otherwise>
              </xsl:choose>
            </li>
          </xsl:for-each>
        </ul>
        <xsl:call-template name="reports"/>
        <xsl:if test="@Level = 4">
          <p><a class="store-report" href="StoreDistributionReport.html">Store Distribution Report</a></p>
        </xsl:if>
  </xsl:template>
</xsl:stylesheet>
)XSL";

const char* const kSectionXsl = R"XSL(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="Common.xsl"/>
  <xsl:template match="LayoutWindow" mode="content">
        <xsl:for-each select="Planogram">
          <section class="planogram" id="pog{@LocId}">
            <h2><xsl:value-of select="concat(@Type, ' ', @UserId, ' ', @Name)"/></h2>
            <table class="dates">
              <tr><th>Version</th><td class="version"><xsl:value-of select="@VersionId"/></td></tr>
              <tr><th>Active Date</th><td class="active"><xsl:value-of select="@ActiveDate"/></td></tr>
              <tr><th>End Date</th><td class="end"><xsl:value-of select="@EndDate"/></td></tr>
            </table>
            <xsl:for-each select="Views/View">
              <div class="view">
                <h3><xsl:value-of select="@Name"/></h3>
                <xsl:for-each select="PogView">
                  <xsl:choose>
                    <xsl:when test="substring(@ImgSrc, string-length(@ImgSrc) - 3) = '.pdf'">
                      <p><a class="pogview" href="{@ImgSrc}"><xsl:value-of select="@ImgSrc"/></a></p>
                    </xsl:when>
                    <xsl:otherwise>
                      <img class="pogview" src="{@ImgSrc}" alt="{../@Name}">
                        <xsl:if test="@ImgWidth != ''"><xsl:attribute name="width"><xsl:value-of select="@ImgWidth"/></xsl:attribute></xsl:if>
                        <xsl:if test="@ImgHeight != ''"><xsl:attribute name="height"><xsl:value-of select="@ImgHeight"/></xsl:attribute></xsl:if>
                      </img>
                    </xsl:otherwise>
                  </xsl:choose>
                </xsl:for-each>
                <xsl:for-each select="Segments/Segment">
                  <figure class="segment">
                    <img src="{@ImgSrc}" alt="{@Name}">
                      <xsl:if test="@ImgWidth != ''"><xsl:attribute name="width"><xsl:value-of select="@ImgWidth"/></xsl:attribute></xsl:if>
                      <xsl:if test="@ImgHeight != ''"><xsl:attribute name="height"><xsl:value-of select="@ImgHeight"/></xsl:attribute></xsl:if>
                    </img>
                    <figcaption><xsl:value-of select="@Name"/></figcaption>
                  </figure>
                </xsl:for-each>
              </div>
            </xsl:for-each>
            <xsl:call-template name="reports"/>
          </section>
        </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
)XSL";

const char* const kCommonXsl = R"XSL(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>
  <!-- The frame of every page: its title, the links up and its heading; the page format's
       own stylesheet gives the content. -->
  <xsl:template match="/">
    <xsl:apply-templates select="WebLayoutDistribution/LayoutWindow"/>
  </xsl:template>
  <xsl:template match="LayoutWindow">
    <html>
      <head>
        <meta charset="utf-8"/>
        <title><xsl:value-of select="concat(@Type, ' ', @UserId, ' ', @Name)"/></title>
        <xsl:call-template name="style"/>
      </head>
      <body>
        <xsl:call-template name="predecessors"/>
        <h1 class="location"><xsl:value-of select="concat(@Type, ' ', @UserId, ' ', @Name)"/></h1>
        <xsl:apply-templates select="." mode="content"/>
      </body>
    </html>
  </xsl:template>
  <xsl:template name="style">
    <style>
      body { font-family: sans-serif; margin: 1em; }
      nav.predecessors a { margin-right: 1em; }
      img { border: 1px solid #ccc; }
      figure.segment { display: inline-block; margin: 0.5em; }
    </style>
  </xsl:template>
  <!-- The locations above the page, nearest first: each one folder further up. -->
  <xsl:template name="predecessors">
    <nav class="predecessors">
      <xsl:for-each select="Predecessors/Predecessor">
        <a class="predecessor" href="{concat(substring('../../../../../../../../', 1, 3 * position()), 'index.html')}">
          <xsl:value-of select="concat(@Type, ' ', @UserId, ' ', @Name)"/>
        </a>
      </xsl:for-each>
    </nav>
  </xsl:template>
  <xsl:template name="reports">
    <xsl:if test="Reports/Report">
      <h2>Reports</h2>
      <ul class="reports">
        <xsl:for-each select="Reports/Report">
          <li><a class="report" href="{@HRef}"><xsl:value-of select="@Name"/></a></li>
        </xsl:for-each>
      </ul>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
)XSL";

const char* const kStoreReportHtml = R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>Store Distribution Report</title>
<style>
  body { font-family: sans-serif; margin: 1em; }
  th { text-align: left; padding-right: 1em; }
  #failure { color: #a00; }
</style>
</head>
<body>
<h1>Store Distribution Report</h1>
<p id="failure"></p>
<table id="statistics">
  <tr><th>Store</th><td id="StoreId"></td></tr>
  <tr><th>Distribution Date</th><td id="DistribDate"></td></tr>
  <tr><th>Start Time</th><td id="StartTime"></td></tr>
  <tr><th>End Time</th><td id="EndTime"></td></tr>
  <tr><th>Planograms</th><td id="NoPogs"></td></tr>
</table>
<h2>Errors</h2>
<ol id="errors"></ol>
<h2>Planograms Distributed Before Their Start</h2>
<table id="locations">
  <thead><tr><th>Section</th><th>Name</th><th>Planogram</th><th>Start Date</th><th>Distributed</th></tr></thead>
  <tbody></tbody>
</table>
<p><a id="storepage" href="index.html">Store page</a></p>
<script>
"use strict";
async function readXml(name) {
  const response = await fetch(name, { cache: "no-store" });
  if (!response.ok)
    throw new Error(name + ": " + response.status);
  const document = new DOMParser().parseFromString(await response.text(), "application/xml");
  if (document.getElementsByTagName("parsererror").length)
    throw new Error(name + " cannot be read");
  return document;
}
// A link inside the store folder only: a relative path of plain names.
function safeReference(reference) {
  return /^[A-Za-z0-9_.\-]+(\/[A-Za-z0-9_.\-]+)*$/.test(reference) && !/(^|\/)\.\.(\/|$)/.test(reference);
}
function cell(row, text) {
  const td = document.createElement("td");
  td.textContent = text;
  row.appendChild(td);
  return td;
}
async function show() {
  try {
    const statistics = (await readXml("StoreStatistics.xml")).documentElement;
    for (const name of ["StoreId", "DistribDate", "StartTime", "EndTime", "NoPogs"])
      document.getElementById(name).textContent = statistics.getAttribute(name) || "";
    const errors = statistics.getAttribute("Errors") || "";
    const list = document.getElementById("errors");
    for (const text of errors.split(/\(\d+\) /).map(t => t.trim()).filter(t => t.length)) {
      const item = document.createElement("li");
      item.textContent = text;
      list.appendChild(item);
    }
  } catch (e) {
    document.getElementById("failure").textContent = e.message;
  }
  try {
    const locations = (await readXml("StoreLocations.xml")).getElementsByTagName("Section");
    const body = document.querySelector("#locations tbody");
    for (const section of locations) {
      const row = document.createElement("tr");
      const first = cell(row, "");
      const reference = section.getAttribute("SectionRef") || "";
      if (safeReference(reference)) {
        const link = document.createElement("a");
        link.href = reference;
        link.className = "section";
        link.textContent = section.getAttribute("SectionUserId") || "";
        first.appendChild(link);
      } else {
        first.textContent = section.getAttribute("SectionUserId") || "";
      }
      cell(row, section.getAttribute("SectionName") || "");
      cell(row, section.getAttribute("PogId") || "");
      cell(row, section.getAttribute("PogStartDate") || "");
      cell(row, section.getAttribute("PogDistributionDate") || "");
      body.appendChild(row);
    }
  } catch (e) {
    document.getElementById("failure").textContent += " " + e.message;
  }
  document.body.setAttribute("data-ready", "1");
}
show();
</script>
</body>
</html>
)HTML";

}  // namespace

const std::vector<PageResourceFile>& PageResourceFiles()
{
    static const std::vector<PageResourceFile> files = {
        {"LocationPage.xsl", kLocationXsl},
        {"SectionPage.xsl", kSectionXsl},
        {"Common.xsl", kCommonXsl},
        {"StoreDistributionReport.html", kStoreReportHtml},
    };
    return files;
}
