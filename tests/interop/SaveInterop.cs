// The save file checked against .NET's own BinaryFormatter (Mono): classes of the same shape
// as the game's, in an assembly named as the game's library, so both sides write the same
// library record.
//   check-fresh GAME_FILE OUT     reads a first-start save the game wrote, checks every
//                                  value, and writes the same record in the default form
//   write-played DEFAULT TYPES     writes one played record in the default form and with
//                                  member types only when needed, and prints it as the
//                                  game's --print-save would
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class LevelSave {
  public int stars = -1;
}

[Serializable]
public class AchievementSave {
  public bool unlocked;
  public float value;
}

[Serializable]
public class SaveGameData {
  public float version = 3.0f;
  public bool adsRemoved;
  public bool musicOn = true;
  public bool soundOn = true;
  public int lastLoadedLevel;
  public int tutorialMask;
  public LevelSave[] levelSave = new LevelSave[63];
  public AchievementSave[] achievementStats = new AchievementSave[24];
}

public static class SaveInterop {
  static SaveGameData Fresh() {
    var data = new SaveGameData();
    for (int i = 0; i < data.levelSave.Length; i++) data.levelSave[i] = new LevelSave();
    data.levelSave[0].stars = 0;
    for (int i = 0; i < data.achievementStats.Length; i++) data.achievementStats[i] = new AchievementSave();
    return data;
  }

  static SaveGameData Played() {
    var data = Fresh();
    data.version = 2.5f;
    data.adsRemoved = true;
    data.musicOn = false;
    data.lastLoadedLevel = 41;
    data.tutorialMask = 22;
    for (int i = 0; i < data.levelSave.Length; i++) data.levelSave[i].stars = i % 5 - 1;
    float[] values = { 0.1f, 0.25f, 1799.5f, 7f, 21f, -0.0f, 3.14159f, 0.3f };
    for (int i = 0; i < data.achievementStats.Length; i++) {
      data.achievementStats[i].unlocked = i % 3 == 0;
      data.achievementStats[i].value = values[i % values.Length] * (1 + i / 8);
    }
    return data;
  }

  static void Write(SaveGameData data, string path, FormatterTypeStyle style) {
    var formatter = new BinaryFormatter { TypeFormat = style };
    using (var stream = File.Create(path)) formatter.Serialize(stream, data);
  }

  static void Expect(bool condition, string what) {
    if (!condition) throw new Exception("unexpected value: " + what);
  }

  static string Float(float value) {
    // Mono drops the sign of a negative zero when it formats one.
    if (value == 0f && 1f / value < 0f) return "-0.0";
    // The fewest digits that read back to the same float, as the game writes them.
    string text = value.ToString("R", CultureInfo.InvariantCulture);
    for (int digits = 1; digits <= 9; digits++) {
      string shorter = value.ToString("G" + digits, CultureInfo.InvariantCulture);
      if (float.Parse(shorter, CultureInfo.InvariantCulture) == value) {
        text = shorter;
        break;
      }
    }
    if (text.IndexOf('.') < 0 && text.IndexOf('E') < 0) text += ".0";
    return text;
  }

  static string Bool(bool value) { return value ? "true" : "false"; }

  static string Json(SaveGameData data) {
    var json = new StringBuilder("{\n");
    json.Append("  \"version\": " + Float(data.version) + ",\n");
    json.Append("  \"adsRemoved\": " + Bool(data.adsRemoved) + ",\n");
    json.Append("  \"musicOn\": " + Bool(data.musicOn) + ",\n");
    json.Append("  \"soundOn\": " + Bool(data.soundOn) + ",\n");
    json.Append("  \"lastLoadedLevel\": " + data.lastLoadedLevel + ",\n");
    json.Append("  \"tutorialMask\": " + data.tutorialMask + ",\n");
    json.Append("  \"levelSave\": [");
    for (int i = 0; i < data.levelSave.Length; i++) {
      json.Append(i == 0 ? "\n    " : ",\n    ");
      json.Append("{\"stars\": " + data.levelSave[i].stars + "}");
    }
    json.Append("\n  ],\n  \"achievementStats\": [");
    for (int i = 0; i < data.achievementStats.Length; i++) {
      json.Append(i == 0 ? "\n    " : ",\n    ");
      var entry = data.achievementStats[i];
      json.Append("{\"unlocked\": " + Bool(entry.unlocked) + ", \"value\": " + Float(entry.value) + "}");
    }
    json.Append("\n  ]\n}\n");
    return json.ToString();
  }

  public static int Main(string[] args) {
    if (args.Length == 3 && args[0] == "check-fresh") {
      SaveGameData read;
      using (var stream = File.OpenRead(args[1])) read = (SaveGameData)new BinaryFormatter().Deserialize(stream);
      Expect(read.version == 3.0f && !read.adsRemoved && read.musicOn && read.soundOn, "settings");
      Expect(read.lastLoadedLevel == 0 && read.tutorialMask == 0, "counters");
      Expect(read.levelSave.Length == 63 && read.achievementStats.Length == 24, "array lengths");
      for (int i = 0; i < 63; i++) Expect(read.levelSave[i].stars == (i == 0 ? 0 : -1), "level " + i);
      foreach (var entry in read.achievementStats) Expect(!entry.unlocked && entry.value == 0f, "achievement");
      Write(Fresh(), args[2], FormatterTypeStyle.TypesAlways);
      return 0;
    }
    if (args.Length == 3 && args[0] == "write-played") {
      Write(Played(), args[1], FormatterTypeStyle.TypesAlways);
      Write(Played(), args[2], FormatterTypeStyle.TypesWhenNeeded);
      Console.Write(Json(Played()));
      return 0;
    }
    Console.Error.WriteLine("usage: SaveInterop.exe check-fresh GAME_FILE OUT | write-played DEFAULT TYPES");
    return 2;
  }
}
