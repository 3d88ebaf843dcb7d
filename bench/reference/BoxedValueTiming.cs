// Times the .NET binary formatter on the three boxed values that bench/SaveBench.cpp times our
// save codec on (an Int32, a Single and the skin enumeration), both ways, and prints one line per
// value and direction: "<direction>/<kind> <ns per value> <payload hex>".
// Built as the library "Zumbra" (see run-reference.sh), so that the enumeration's payload names
// the same library as the game's save files.
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Zumbra.Skin {
    public enum ENUM_SKIN { SKIN_DEFAULT = 0, SKIN_GLASS = 1, SKIN_HAT = 2, SKIN_BAT = 3 }
}

public static class BoxedValueTiming {
    const int Rounds = 5;

    static double NsPer(int count, Action once) {
        for (int i = 0; i < count / 10; ++i) once();  // warm up
        double best = double.MaxValue;
        for (int round = 0; round < Rounds; ++round) {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < count; ++i) once();
            watch.Stop();
            best = Math.Min(best, watch.Elapsed.TotalMilliseconds * 1e6 / count);
        }
        return best;
    }

    public static int Main(string[] args) {
        int count = args.Length > 0 ? int.Parse(args[0]) : 200000;
        var formatter = new BinaryFormatter();
        var kinds = new[] { "Int32", "Single", "Skin" };
        var values = new object[] { 125, 0.75f, Zumbra.Skin.ENUM_SKIN.SKIN_BAT };
        for (int k = 0; k < kinds.Length; ++k) {
            object value = values[k];
            var buffer = new MemoryStream(256);
            Action serialize = () => { buffer.SetLength(0); formatter.Serialize(buffer, value); };
            serialize();
            byte[] payload = buffer.ToArray();
            var input = new MemoryStream(payload, false);
            object back = null;
            Action deserialize = () => { input.Position = 0; back = formatter.Deserialize(input); };
            deserialize();
            if (!back.Equals(value)) {
                Console.Error.WriteLine("round trip of " + kinds[k] + " failed");
                return 1;
            }
            string hex = BitConverter.ToString(payload).Replace("-", "").ToLowerInvariant();
            Console.WriteLine("Serialize/" + kinds[k] + " " + NsPer(count, serialize).ToString("F1") + " " + hex);
            Console.WriteLine("Deserialize/" + kinds[k] + " " + NsPer(count, deserialize).ToString("F1") + " " + hex);
        }
        return 0;
    }
}
